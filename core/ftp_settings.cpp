/*
 * Reads, creates and writes the INI file that holds the FTP server, login and password, and splits
 * a server text into host and port. Writing goes through creation first, so the file has its
 * restricted mode before a password is put into it. Reading opens a protected password with the
 * key file given, so it needs the same plik_klucza as the write did.
 */
#include "core/ftp_settings.h"

#include "core/ini_file.h"
#include "core/routines.h"
#include "platform/crypto/digest.h"
#include "platform/crypto/password_protection.h"
#include "platform/text/text.h"

#include <charconv>
#include <sys/stat.h>

namespace core {

namespace {

constexpr std::string_view Sekcja = "Ogolne";

}  // namespace

std::filesystem::path Sciezka_FTP_Ini(const std::filesystem::path& folder)
{
    return folder / std::string(Nazwa_Pliku_FTP);
}

bool Utworz_FTP_Ini(const std::filesystem::path& folder)
{
    const auto plik = Sciezka_FTP_Ini(folder);
    if (!Utworz_Plik_Ini(plik, Sekcja, {{"serwer", ""}, {"login", ""}, {"haslo", ""}}))
        return false;
    // Reached only for a file made by this very call; otherwise the function has returned false
    // above and the mode is left as it is.
    if (::chmod(plik.c_str(), 0600) != 0)
        throw Blad("Nie można ustawić uprawnień pliku " + plik.string());
    return true;
}

Dane_FTP Czytaj_FTP_Ini(const std::filesystem::path& folder, const std::filesystem::path& plik_klucza)
{
    const Plik_Ini ini = Plik_Ini::Czytaj(Sciezka_FTP_Ini(folder));
    Dane_FTP d;
    d.serwer = platform::text::trim(ini.Wartosc(Sekcja, "serwer", ""));
    d.login = platform::text::trim(ini.Wartosc(Sekcja, "login", ""));
    const std::string haslo = platform::text::trim(ini.Wartosc(Sekcja, "haslo", ""));
    if (platform::crypto::is_protected(haslo))
        d.haslo = platform::crypto::unprotect(haslo, plik_klucza).value_or("");
    else
        d.haslo = haslo;
    return d;
}

void Zapisz_FTP_Ini(const std::filesystem::path& folder, const Dane_FTP& dane, bool zapamietaj,
                    const std::filesystem::path& plik_klucza)
{
    std::string haslo;
    if (zapamietaj) {
        // Protection comes before the file is touched, so that a key failure cannot leave half of
        // the new values behind. A blank password skips the key and is stored empty.
        try {
            const std::string jawne = platform::text::trim(dane.haslo);
            if (!jawne.empty())
                haslo = platform::crypto::protect(jawne, plik_klucza);
        } catch (const platform::crypto::Crypto_Error& e) {
            throw Blad(e.what());
        }
    }
    Utworz_FTP_Ini(folder);
    Zapisz_Klucze_Ini(Sciezka_FTP_Ini(folder), Sekcja,
                      {{"serwer", platform::text::trim(dane.serwer)},
                       {"login", platform::text::trim(dane.login)},
                       {"haslo", haslo}});
}

std::optional<Adres_FTP> Rozbierz_Adres_FTP(std::string_view serwer)
{
    const std::string s = platform::text::trim(serwer);
    Adres_FTP a;
    const std::size_t dwukropek = s.rfind(':');
    if (dwukropek == std::string::npos) {
        a.host = s;
    } else {
        a.host = s.substr(0, dwukropek);
        const std::string port = s.substr(dwukropek + 1);
        int p = 0;
        const auto [koniec, blad] = std::from_chars(port.data(), port.data() + port.size(), p);
        // The number must use up the whole text after the last colon: "host:21x" stops before the
        // x and "host:" has nothing to read, so both give none, as do ports 0 and 65536.
        if (port.empty() || blad != std::errc() || koniec != port.data() + port.size() || p < 1 || p > 65535)
            return std::nullopt;
        a.port = p;
    }
    if (a.host.empty())
        return std::nullopt;
    return a;
}

}  // namespace core

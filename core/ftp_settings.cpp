#include "core/ftp_settings.h"

#include "core/ini_file.h"
#include "core/routines.h"
#include "platform/crypto/digest.h"
#include "platform/crypto/password_protection.h"
#include "platform/text/text.h"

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

}  // namespace core

#pragma once
// FTP.ini beside the program: the headquarters FTP account in [Ogolne] (serwer, login, haslo).
// The file is created with the three keys empty, readable by its owner alone, because it may
// come to hold the remembered password; later writes keep its permissions. The password is kept
// only in the protected form of platform/crypto; a plain value from an older file is still read
// and used, and the next successful connection writes it protected (or empty).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view Nazwa_Pliku_FTP = "FTP.ini";

struct Dane_FTP {
    std::string serwer;
    std::string login;
    std::string haslo;  // opened; empty when there is none or the stored one does not open
};

std::filesystem::path Sciezka_FTP_Ini(const std::filesystem::path& folder);

// Creates FTP.ini with empty serwer, login and haslo, mode 0600, when it is missing; true when
// this call made it. Failures throw Blad.
bool Utworz_FTP_Ini(const std::filesystem::path& folder);

// The three values trimmed, the password opened with the key file. Failures throw Blad.
Dane_FTP Czytaj_FTP_Ini(const std::filesystem::path& folder, const std::filesystem::path& plik_klucza);

// Writes serwer and login trimmed, and haslo trimmed and protected when `zapamietaj`, else empty.
// Failures (the file, the key) throw Blad; the file then keeps its old values.
void Zapisz_FTP_Ini(const std::filesystem::path& folder, const Dane_FTP& dane, bool zapamietaj,
                    const std::filesystem::path& plik_klucza);

// "host" or "host:port" (port 21 by default), trimmed; none for an empty host or a port that is
// not a number of 1..65535.
struct Adres_FTP {
    std::string host;
    int port = 21;
};
std::optional<Adres_FTP> Rozbierz_Adres_FTP(std::string_view serwer);

}  // namespace core

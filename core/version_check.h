#pragma once
// The version check of the "O programie" page: one GET of ver1.txt under the program's web site
// (setup.ini [Ogolne] www), whose first four characters name the version offered there. Nothing
// is compared and nothing downloaded: the operator reads the version and may open the download
// address or the list of changes in the browser.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The request's header values, as the web site has always seen them.
inline constexpr std::string_view Agent_Sprawdzania_Wersji = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr std::string_view Akceptowane_Sprawdzania_Wersji = "text/html, */*";

inline constexpr std::string_view Komunikat_Brak_Adresu_Strony =
    "Brak adresu strony programu (setup.ini [Ogolne], klucz www) ... !!!";

// v: the first four characters of the body (fewer when it is shorter), each byte one
// Windows-1250 character.
std::string Wersja_Z_Odpowiedzi(std::string_view tresc);
// "v." + the first character + "." + characters 2 to 4.
std::string Numer_Wersji(std::string_view v);
// The message box of a successful check, single carriage returns as line breaks.
std::string Komunikat_Wersji(std::string_view v);
// The label shown under the check button.
std::string Etykieta_Wersji(std::string_view v);

struct Wynik_Wersji {
    std::string v;
    std::string adres_pobrania;  // base + "Zmiana/spakowane.exe"
    std::string adres_opisu;     // base + "opis_zmian.txt"
};

// Fetches the version from `www`. Throws core::Blad with the client's error text when the site
// cannot be reached or answers with an error, and with Komunikat_Brak_Adresu_Strony (sending
// nothing) when `www` is empty. Blocking: the page runs it off the UI thread.
Wynik_Wersji Pobierz_Wersje(std::string_view www, std::chrono::milliseconds limit_czasu = std::chrono::seconds(30));

}  // namespace core

/*
 * Asks a web site for a short version file and turns the start of the answer into texts for the
 * operator. Pobierz_Wersje checks the address, sends the request and passes the body to
 * Wersja_Z_Odpowiedzi. Komunikat_Wersji and Etykieta_Wersji both word the version through
 * Numer_Wersji, so the two show it alike.
 */
#include "core/version_check.h"

#include "core/routines.h"
#include "platform/net/http_client.h"
#include "platform/net/net_error.h"
#include "platform/net/url.h"
#include "platform/text/text.h"

namespace core {

std::string Wersja_Z_Odpowiedzi(std::string_view tresc)
{
    std::string v;
    // Decoding byte by byte limits a bad byte to one question mark instead of losing the whole
    // version. A shorter body gives fewer characters, an empty one an empty text.
    for (const char bajt : tresc.substr(0, 4)) {
        try {
            v += platform::text::decode(std::string_view(&bajt, 1), platform::text::CodePage::Windows1250);
        } catch (const platform::text::DecodeError&) {
            v += '?';  // the few bytes Windows-1250 leaves undefined
        }
    }
    return v;
}

std::string Numer_Wersji(std::string_view v)
{
    const std::string pierwszy = platform::text::cut(v, 1);
    // The offset is the first character's size in bytes, so it stays right for a letter of several
    // bytes. "1234" gives "v.1.234" and "12" gives "v.1.2".
    const std::string dalsze = platform::text::cut(v.substr(pierwszy.size()), 3);
    return "v." + pierwszy + "." + dalsze;
}

std::string Komunikat_Wersji(std::string_view v)
{
    return "Dostępna jest w Internecie wersja - " + Numer_Wersji(v) +
           "\r\rJeśli wersja programu, który używasz jest niższa, warto pobrać wersję najnowszą.\r\r"
           "Celem obejrzenia opisu zmian naciśnij przycisk [Opis Zmian]";
}

std::string Etykieta_Wersji(std::string_view v)
{
    return "Pobierz nową wersję programu : " + Numer_Wersji(v);
}

Wynik_Wersji Pobierz_Wersje(std::string_view www, std::chrono::milliseconds limit_czasu)
{
    const std::string baza = platform::text::trim(www);
    // Tested after trimming, so an address of blanks alone is refused as well.
    if (baza.empty())
        throw Blad(std::string(Komunikat_Brak_Adresu_Strony));
    platform::net::Http_Request r;
    r.url = platform::net::join_address(baza, "ver1.txt");
    r.user_agent = std::string(Agent_Sprawdzania_Wersji);
    r.accept = std::string(Akceptowane_Sprawdzania_Wersji);
    r.timeout = limit_czasu;
    std::string tresc;
    try {
        tresc = platform::net::http_get(r);
    } catch (const platform::net::Net_Error& e) {
        // Network failures leave as Blad, the same type as the missing address, so a caller can
        // handle both in one place.
        throw Blad(e.what());
    }
    return {Wersja_Z_Odpowiedzi(tresc), platform::net::join_address(baza, "Zmiana/spakowane.exe"),
            platform::net::join_address(baza, "opis_zmian.txt")};
}

}  // namespace core

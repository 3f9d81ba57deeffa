/*
 * Turns a text file of either encoding into UTF-8 lines: find the file, read it whole, settle the
 * encoding, then split.
 */
#include "core/text_file.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/routines.h"
#include "platform/text/text.h"

namespace core {

std::optional<std::vector<std::string>> Czytaj_Plik_Tekstowy(const std::filesystem::path& plik)
{
    const auto znaleziony = Znajdz_Plik(plik);
    if (!znaleziony)
        return std::nullopt;
    const auto bajty = Czytaj_Plik_W_Calosci(*znaleziony);
    if (!bajty)
        return std::nullopt;
    std::string tekst;
    // UTF-8 is tried first because Windows-1250 text with Polish letters is rarely valid UTF-8,
    // while the reverse test would accept nearly anything.
    if (platform::text::is_valid_utf8(*bajty)) {
        tekst = *bajty;
    } else {
        try {
            tekst = platform::text::decode(*bajty, platform::text::CodePage::Windows1250);
        } catch (const platform::text::DecodeError& e) {
            throw Blad("Nie można odczytać pliku " + znaleziony->string() + ": " + e.what() + " ... !!!");
        }
    }
    std::vector<std::string> linie;
    std::size_t poczatek = 0;
    // "a\r\nb" gives "a" and "b"; "a\n" gives just "a", and an empty file gives an empty list, not
    // std::nullopt.
    while (poczatek < tekst.size()) {
        std::size_t koniec = tekst.find('\n', poczatek);
        const bool ostatnia = koniec == std::string::npos;
        if (ostatnia)
            koniec = tekst.size();
        std::size_t dlugosc = koniec - poczatek;
        // The length test keeps an empty line from looking at the character before its start. A
        // '\r' not followed by '\n' stays in the text.
        if (!ostatnia && dlugosc > 0 && tekst[koniec - 1] == '\r')
            --dlugosc;
        linie.push_back(tekst.substr(poczatek, dlugosc));
        poczatek = koniec + 1;
    }
    return linie;
}

}  // namespace core

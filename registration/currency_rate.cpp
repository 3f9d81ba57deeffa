/*
 * Splits the rate file at its first line end, checks a typed rate and writes it back in front of
 * the untouched rest. The Plik_Kursu from reading is handed to Zapisz_Kurs, so both use the same
 * path and bytes. Reading reports its errors in blad instead of throwing; check it before saving,
 * as reszta may then be empty.
 */
#include "registration/currency_rate.h"

#include "core/drugi_opis.h"
#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/routines.h"
#include "platform/text/text.h"

namespace registration {

namespace fs = std::filesystem;
namespace text = platform::text;

Plik_Kursu Czytaj_Plik_Kursu(const fs::path& folder)
{
    Plik_Kursu p;
    p.sciezka = folder / "KURS.TXT";
    try {
        const auto znaleziony = core::Znajdz_Plik(p.sciezka);
        if (!znaleziony)
            return p;
        p.sciezka = *znaleziony;
        const auto bajty = core::Czytaj_Plik_W_Calosci(p.sciezka);
        if (!bajty)
            return p;
        const std::size_t koniec = bajty->find('\n');
        std::string linia = bajty->substr(0, koniec);
        if (koniec != std::string::npos) {
            p.reszta = bajty->substr(koniec + 1);
            if (!linia.empty() && linia.back() == '\r')
                linia.pop_back();
        }
        p.linia1 = text::is_valid_utf8(linia) ? linia : text::decode(linia, text::CodePage::Windows1250);
    } catch (const std::exception& e) {
        p.blad = e.what();
    }
    return p;
}

std::string Sprawdz_Wpisany_Kurs(std::string_view k)
{
    auto cyfra = [](char c) { return c >= '0' && c <= '9'; };
    // "4,3215" passes; "12,345" fails on its second character, and "0,0000" has the right layout
    // but is refused below for not exceeding 0.
    const bool uklad = k.size() == 6 && cyfra(k[0]) && (k[1] == ',' || k[1] == '.') && cyfra(k[2]) && cyfra(k[3]) &&
                       cyfra(k[4]) && cyfra(k[5]);
    if (uklad) {
        const auto kurs = core::Czytaj_Kurs(k);
        if (kurs && *kurs > 0)
            return {};
    }
    return std::string(core::Drugi_Opis::Zly_Kurs);
}

void Zapisz_Kurs(const Plik_Kursu& p, std::string_view kurs)
{
    core::Zapis_Atomowy zapis(p.sciezka);
    zapis.Pisz(std::string(kurs) + "\r\n");
    zapis.Pisz(p.reszta);
    zapis.Zatwierdz();
}

}  // namespace registration

/*
 * Builds the balance confirmation notes from three sources: the standing text of nota.ini, the
 * firm data in the shared state, and the contractor rows of a computed statement. Drukuj_Noty
 * reads the text first, so a missing file is created even when there turns out to be nothing to
 * print.
 */
#include "settlements/balance_note.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "platform/text/text.h"
#include "settlements/balance_statement.h"

namespace settlements {

namespace mt = platform::memtable;
namespace text = platform::text;

Tresc_Noty Czytaj_Nota_Ini(const std::filesystem::path& folder)
{
    std::filesystem::path plik = folder / "nota.ini";
    if (const auto jest = core::Znajdz_Plik(plik)) {
        plik = *jest;
    } else {
        std::vector<std::pair<std::string, std::string>> klucze;
        for (int i = 1; i <= 5; ++i)
            klucze.emplace_back("linia" + std::to_string(i), "...");
        // Another program may create it meanwhile: its file is then read as it stands.
        core::Utworz_Plik_Ini(plik, "tresc", klucze);
    }
    // Both branches end here, so a file just created is read the same way as one that was already
    // there.
    const core::Plik_Ini ini = core::Plik_Ini::Czytaj(plik);
    Tresc_Noty tresc;
    for (int i = 0; i < 5; ++i)
        tresc[std::size_t(i)] = ini.Wartosc("tresc", "linia" + std::to_string(i + 1), "...");
    return tresc;
}

platform::report::Parameters Parametry_Noty(const core::Stan_Wspolny& stan, const Tresc_Noty& tresc)
{
    platform::report::Parameters p = {
        {"nzw1", stan.nzwpe1.str()}, {"nzw2", stan.nzwpe2.str()}, {"ad1", stan.adr1.str()},
        {"ad2", stan.adr2.str()},    {"nip", stan.nip.str()},     {"miejs", text::trim(stan.miejsc.str())},
    };
    // The array counts from 0 and the report's names from 1: tresc[0] becomes "tre1".
    for (int i = 0; i < 5; ++i)
        p["tre" + std::to_string(i + 1)] = tresc[std::size_t(i)];
    return p;
}

bool Drukuj_Noty(const Zestawienie_Rozrachunkow& z, core::Stan_Wspolny& stan, const std::filesystem::path& folder,
                 Tresc_Noty& tresc, QWidget* rodzic)
{
    try {
        // The assignment happens once the read has succeeded, so a failure leaves the caller's
        // earlier text in tresc.
        tresc = Czytaj_Nota_Ini(folder);
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return false;
    }
    mt::Table dane;
    // A note goes to a contractor; the total row is no one's.
    z.Dane_Wydruku(dane, false);
    // With the total row left out, a statement holding nothing else gives an empty table here.
    if (dane.empty())
        return false;
    return core::Drukuj_Raport(stan, "nota", dane, Parametry_Noty(stan, tresc), rodzic);
}

}  // namespace settlements

/*
 * Locates the two package files, decodes them into records and works out the range of package
 * numbers they span. Czytaj_Pliki_Paczek runs the search first and decodes after it, so a missing
 * file is reported before either one is parsed. The functions share no state; each call searches
 * the folder again.
 */
#include "settlements/package_files.h"

#include <algorithm>

namespace settlements {

namespace fs = std::filesystem;

Miejsce_Plikow_Paczek Znajdz_Pliki_Paczek(const fs::path& folder)
{
    Miejsce_Plikow_Paczek m;
    m.paczki = core::Sciezka_PACZKA(folder);
    m.przelewy = core::Sciezka_PACZKAP(folder);
    if (const auto p = core::Znajdz_Plik(m.paczki))
        m.paczki = *p;
    else
        m.brak = Brak_Pliku_Paczek::Paczki;
    // A missing packages' file keeps precedence: with both gone, brak stays at Paczki while
    // przelewy still holds its expected path.
    if (const auto p = core::Znajdz_Plik(m.przelewy))
        m.przelewy = *p;
    else if (m.brak == Brak_Pliku_Paczek::Zaden)
        m.brak = Brak_Pliku_Paczek::Przelewy;
    return m;
}

Zakres_Numerow Zakres_Paczek(const std::vector<core::Rekord>& paczki)
{
    Zakres_Numerow z;
    for (const core::Rekord& r : paczki) {
        // The codec gives a blank KOD as null; the staging table refuses it later.
        const auto kod = r.Liczba("KOD");
        if (!kod)
            continue;
        // value_or makes the first number both bounds, so od and do_ are set together: 7, 3, 9
        // give 3..9.
        z.od = std::min(z.od.value_or(*kod), *kod);
        z.do_ = std::max(z.do_.value_or(*kod), *kod);
    }
    return z;
}

Pliki_Paczek Czytaj_Pliki_Paczek(const fs::path& folder)
{
    Pliki_Paczek p;
    p.miejsce = Znajdz_Pliki_Paczek(folder);
    switch (p.miejsce.brak) {
    case Brak_Pliku_Paczek::Paczki: throw core::Brak_Pliku(p.miejsce.paczki);
    case Brak_Pliku_Paczek::Przelewy: throw core::Brak_Pliku(p.miejsce.przelewy);
    case Brak_Pliku_Paczek::Zaden: break;
    }
    p.paczki = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::PACZ), p.miejsce.paczki);
    p.przelewy = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::PACZP), p.miejsce.przelewy);
    return p;
}

}  // namespace settlements

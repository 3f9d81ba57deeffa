/*
 * Walks the entries in the given order and posts up to two cells for each through `wpisz`, which
 * alone decides whether a value is accepted. The decree is only read here, to find the line an
 * entry belongs to.
 */
#include "registration/entry_copy.h"

#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/decree_grid.h"

#include <algorithm>

namespace registration {

Wynik_Kopii Kopiuj_Dekrety(const Dekret& dekret, const std::vector<Zapis_Ksiegowy>& zapisy, const Wpis_Komorki& wpisz,
                           const std::function<void(int)>& postep)
{
    const auto& linie = dekret.Linie();
    // At least 1, so an empty table does not divide by zero below. Skipped entries count as read
    // too: 5 entries over 4 lines would give 125, hence the cap at 100.
    const int ill = std::max<int>(1, int(linie.size()));
    int przeczytane = 0;
    for (const Zapis_Ksiegowy& z : zapisy) {
        ++przeczytane;
        if (postep)
            postep(std::min(100, przeczytane * 100 / ill));
        const auto l = std::find_if(linie.begin(), linie.end(), [&](const Linia_Dekretu& x) { return x.lp == z.numpoz; });
        if (l == linie.end())
            continue;
        const int wiersz = int(l - linie.begin());
        if (!wpisz(wiersz, K_Kwota, core::Liczba_Z_Kropka(z.kwota)))
            return {false, wiersz, K_Kwota};
        // An entry with another side has no account column, so its amount is posted and the copy
        // goes on.
        const int kolumna = z.strona == "W" ? K_Wn : z.strona == "M" ? K_Ma : z.strona == "V" ? K_VAT : -1;
        if (kolumna < 0)
            continue;
        if (!wpisz(wiersz, kolumna, platform::text::trim(z.konto)))
            return {false, wiersz, kolumna};
    }
    if (postep)
        postep(100);
    return {};
}

}  // namespace registration

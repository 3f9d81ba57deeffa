/*
 * Adds up the card in a single pass over its table: Czytaj_Pozycje reads each row, and the open
 * and the settled amount are converted separately before they join the sums of the row's side.
 */
#include "settlements/card_figures.h"

#include "settlements/card_row.h"

namespace settlements {

Obroty_Karty Policz_Obroty(const platform::memtable::Table& tabela)
{
    Obroty_Karty o;
    for (int i = 0; i < tabela.count(); ++i) {
        const Pozycja_Karty p = Czytaj_Pozycje(tabela, i);
        const platform::Money pozostalo = p.W_Zlotych(p.Pozostalo());
        const platform::Money rozliczono = p.k_ro.is_zero() ? platform::Money() : p.W_Zlotych(p.k_ro);
        if (p.Wn()) {
            o.pozostalo_wn += pozostalo;
            o.rozliczono_wn += rozliczono;
        } else {
            o.pozostalo_ma += pozostalo;
            o.rozliczono_ma += rozliczono;
        }
    }
    return o;
}

}  // namespace settlements

#pragma once
// The four running figures of the settlement card, summed from its rows: what is still open and
// what is settled on the card, each on the debit side ("W") and the credit side (every other
// side). Sums are in złoty: a currency document's row counts its amounts converted once at its
// rate, so the card compares sides exactly.
#include "platform/memtable/table.h"
#include "platform/money/money.h"

namespace settlements {

struct Obroty_Karty {
    platform::Money pozostalo_wn, pozostalo_ma, rozliczono_wn, rozliczono_ma;
};

Obroty_Karty Policz_Obroty(const platform::memtable::Table& tabela);

}  // namespace settlements

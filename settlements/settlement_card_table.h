#pragma once
// The table of the settlement card: one row per open item of the card's account, in the grid's
// column order, kept in the order of koni, mies, data, trej, newi (rows with equal keys stay in the
// order they were loaded).
//
// Amounts are exact: k_do is the remaining amount when loaded and k_ro the amount settled on the
// card and not yet saved, both in the entry's own units (a currency document's lines in its
// currency). The hidden column kurs holds the rate of a currency document's row (empty for a
// home-currency document and for the opening balance); the card's figures convert with it and it
// is never shown, printed or exported.
//
// roznica, roznic2, f1 and f2 are calculated from the row each time they are read. What the grid
// shows is kept apart from the raw values the prints and exports read: roznica and roznic2 are
// empty when 0, and data, mies, trej, tnum and tpoz are empty on opening-balance rows (data 0).
#include "platform/memtable/table.h"

#include <string_view>

namespace settlements {

inline constexpr std::string_view Indeks_Karty = "koni;mies;data;trej;newi";

void Utworz_Tabele_Karty(platform::memtable::Table& tabela);

// roznica ("[WN]", wn true) or roznic2 ("[MA]"), calculated from k_do, k_ro and s_do: what is
// still open of the row on its own side, 0 on the other side, empty for any other side; shown
// blank when 0. The listing of entries shows its items with the same columns.
platform::memtable::Column Kolumna_Roznicy(bool wn);

}  // namespace settlements

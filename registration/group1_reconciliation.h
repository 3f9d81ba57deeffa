#pragma once
// The group-1 reconciliation of the working month: for every pair of the unit's own cash and bank
// accounts, what the journal of each booked against the other ("A": as booked in the journal of
// kon_w; "B": as booked in the journal of the other account, the two swapped so that kon_w sorts
// first) and, where the two sides differ, the balance row "C" of the pair.
//
// Amounts are in złoty, each entry converted by its document's rate as it adds to the turnovers,
// so a transfer booked in złoty in one journal and in a currency in the other compares alike.
// Accounts are held trimmed, so the journal's own KONTOW and a parsed entry meet in one pair.
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <functional>
#include <string_view>

namespace registration {

struct Kontekst_Rejestracji;

// The table of the window: kon_w, kon_p (text 25), kwown, kwoma (money), dod (text 1), indexed by
// kon_w, kon_p, dod.
void Przygotuj_Tabele_Uzgodnienia(platform::memtable::Table& tabela);

// Appends one row and posts it.
void Dodaj_Wiersz_Uzgodnienia(platform::memtable::Table& tabela, std::string_view kon_w, std::string_view kon_p,
                              std::string_view dod, platform::Money kwoma, platform::Money kwown);

// Fills the (emptied) table for the working month of the context's shared state; `postep` gets the
// progress bar's position (1..100, wrapping). The account check's snapshot must be open. A
// database error or a rate that does not read passes on, the table left empty.
void Uzgodnij_Zespol1(Kontekst_Rejestracji& k, platform::memtable::Table& tabela,
                      const std::function<void(int)>& postep = {});

}  // namespace registration

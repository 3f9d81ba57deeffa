#pragma once
// The chapter subtotals and the control sum of the budget statements (the revenue statement
// TForm50, the synthetic expenditure statement): both keep their rows in an in-memory table with
// the text columns `konto` (the key), `paragb`, `nazwd`, `dzialb` and `kontrola`, sorted by
// `konto` with the total row "R A Z E M" last.
//
// The control sum is what the RB prints carry as "kontrol": the integer values of the paragraphs,
// chapter symbols and divisions, so that the supervisor can check that the report was not edited
// by hand. Integer arithmetic in 64 bits; a text that is not an integer counts 0.
#include "platform/memtable/table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace budget_expenditures {

// The key of the total row.
inline constexpr std::string_view Klucz_Razem = "R A Z E M";

// A subtotal row: characters 3 to 6 of its key are "SSSS" ("01SSSS").
bool Jest_Wiersz_Miedzysumy(std::string_view konto);

// The integer a text holds: blanks around, an optional sign, decimal digits only; anything else
// (empty, letters, out of 64 bits) gives 0.
std::int64_t Liczba_Calkowita(std::string_view tekst);

// The control sum without subtotals, over every row of the table in its current order (call it
// before the total row is appended, and inside begin_update() after sorting the table again): the values of `paragb` of each row, then those of `nazwd` and `dzialb`
// of the last row once.
std::int64_t Licz_Sume_Kontrolna(const platform::memtable::Table& tabela);

// The subtotal pass over a statement whose total row was appended already. The table is put in its
// sort order first (rows added inside begin_update() are sorted only at its end); the rows present
// at the call are read first (the subtotals appended afterwards are never visited). Rows are grouped
// by the first two characters of `konto`; when the chapter changes, a row previous chapter +
// "SSSS" is added with the group's sums of `kolumny` (amount columns; every other amount 0, every
// other text empty) and `kontrola` = the group's paragraph values + the chapter symbol and
// division of its last row. The group the total row opens is never closed. Returns the new
// control sum: the sum of the values of `kontrola` over the table.
std::int64_t Dodaj_Miedzysumy(platform::memtable::Table& tabela, const std::vector<std::string>& kolumny);

}  // namespace budget_expenditures

#pragma once
// The total row "R A Z E M" of the budget statements. Every statement table keeps it last whatever
// its other keys hold (a key of letters above "R" would otherwise sort after it), and its print and
// exports find it by what it is, never by its place:
//
//   Table t({Column::text("konto", 25), ..., Kolumna_Razem()});
//   t.add_index("klucz", {"konto"}, true);
//   Porzadek_Z_Razem_Na_Koncu(t, {"konto"});      // byte-wise by konto, the total row last
//   Dodaj_Wiersz_Razem(t, {...amounts...});        // konto "R A Z E M", the flag set
//   Jest_Wiersz_Razem(t, wiersz);                  // trimmed konto == "R A Z E M"
#include "platform/memtable/table.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace budget_expenditures {

inline constexpr std::string_view Klucz_Wiersza_Razem = "R A Z E M";

// The hidden integer column "razem" (1 on the total row, null elsewhere) the order keeps last on.
platform::memtable::Column Kolumna_Razem();
// Sorts on "razem", then on the given keys.
void Porzadek_Z_Razem_Na_Koncu(platform::memtable::Table& tabela, const std::vector<std::string>& klucze);
// The row whose trimmed `konto` is "R A Z E M".
bool Jest_Wiersz_Razem(const platform::memtable::Table& tabela, int wiersz);
// The total row's place, -1 when there is none.
int Wiersz_Razem(const platform::memtable::Table& tabela);
// Appends the total row: `konto` "R A Z E M", the named values, the flag set; other columns null.
void Dodaj_Wiersz_Razem(platform::memtable::Table& tabela,
                        const std::vector<std::pair<std::string, platform::memtable::Value>>& wartosci);

}  // namespace budget_expenditures

#pragma once
// The writes of the balance sheet's editing: a position posted in the grid, a position deleted, and
// the rule editor's save of one position's rules. Each runs in its own transaction; a failure rolls
// it back and passes the database's error on for the window to show.
#include "ledger/balance_sheet.h"
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <vector>

namespace ledger {

// The code characters as the grid keeps them: upper-cased, so that "a" is placed and totalled as
// an asset and its rules stay found.
std::string Znak_Kodu_Wielka(const std::string& typed);

// Writes a posted position. Without `stary` a new row is inserted; otherwise the row found by the
// old key gets only the changed columns, and a changed code carries the position's rules with it.
// A code already taken is refused by the key (DbError).
void Zapisz_Pozycje_Bilansu(platform::db::Database& baza, const std::optional<Pozycja_Bilansu>& stary,
                            const Pozycja_Bilansu& nowa);

// Removes a position and its rules together.
void Usun_Pozycje_Bilansu(platform::db::Database& baza, const Kod_Pozycji& kod);

inline constexpr std::string_view Pytanie_Usun_Pozycje = "Czy napewno wykasować daną pozycję ?";
inline constexpr std::string_view Tytul_Pytania_Usun = "Ważne Pytanie";

// "Błędna reguła w wierszu <n>: Strona W lub M, Znak + lub -, Sal/Obr S lub O ... !!!"
std::string Komunikat_Blednej_Reguly(int wiersz);

// The rules as they would be stored: every value upper-cased.
Regula_Bilansu Regula_Wielkimi(const Regula_Bilansu& regula);

// The rule editor's save: every rule checked (after upper-casing; core::Blad naming the first bad
// row, nothing written), then the position's rules deleted and one row inserted per rule, all in
// one transaction. An exact duplicate is refused by the key (DbError) and nothing changes.
void Zapisz_Konta_Pozycji(platform::db::Database& baza, const Kod_Pozycji& kod, const std::vector<Regula_Bilansu>& reguly);

}  // namespace ledger

#pragma once
// The independent checker of a stored year of books, for tests and benchmarks (never linked into
// the program). It reads the tables through platform/db alone and recomputes what every entry
// adds to the turnovers by its own reading of the rules (its own rate reading, its own exact
// rounding, its own cash-account rule), so that a fault in the program's shared turnover rule
// shows up here instead of being repeated by the check.
#include "platform/db/db.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace checker {

// The turnover invariant: every column of FJ_OBR equals the sum of the contributions of the
// stored entries of its month, and the opening-balance columns (SUMOB01/SUMOB02) equal the sums
// of FJ_BIL. An entry contributes nothing when it is a VAT line ("V"), has a blank account, or
// stands in journal F on a cash or bank account (group 1, REJFIN "Z" or "A" in the chart) that
// is not the journal's own leading account. A currency document's entries contribute
// amount x rate rounded half away from zero to 0.01 (a product whose fraction of a grosz reaches
// 0.49999 rounds up). Each disagreement as "konto kolumna jest X powinno Y", sorted.
std::vector<std::string> Niezgodnosci_Obrotow(platform::db::Database& baza);

// Document integrity, month by month: every entry has its header; every header has entries in
// its own month; a header's entry positions are decree lines (1..Najwiecej_Linii; a line left
// without an amount stores nothing, so positions may skip); no journal (TYPREJ, KONTOW) holds the
// same document number and position twice; no evidence number twice in a month.
inline constexpr std::int64_t Najwiecej_Linii = 9999;  // NUMPOZ of FJ_ZAP: four digits
std::vector<std::string> Niezgodnosci_Dokumentow(platform::db::Database& baza);

// A digest of every user table's rows (all columns, rows in the order of all their columns) and
// of every user generator's value: "TABELA <rows> <digest>" and "GENERATOR <name> <value>", by
// name. Two databases hold the same data when their digests are equal (a backup and its restore).
std::vector<std::string> Odcisk_Bazy(platform::db::Database& baza);

// Both of the above, turnovers first.
std::vector<std::string> Sprawdz_Ksiegi(platform::db::Database& baza);

// ---- The rules, reachable by the checker's own tests ------------------------------------------

// The rate in characters 1-7 of a currency second description (character 100 "$"), as an exact
// decimal: digits with at most one "," or "."; none when the text is not a currency description
// or the rate is blank, not a number, or not positive.
struct Kurs_Dziesietny {
    std::int64_t cyfry = 0;  // the rate without its separator
    int miejsca = 0;         // digits after the separator
};
bool Jest_Walutowy(std::string_view opis2);
std::optional<Kurs_Dziesietny> Kurs_Z_Opisu(std::string_view opis2);

// hundredths x rate rounded as described above, in exact integer arithmetic.
std::int64_t Przelicz_Grosze(std::int64_t grosze, const Kurs_Dziesietny& kurs);

// The seed of a random test: MOXU_TEST_SEED when set (decimal), otherwise a fresh one. A test
// prints it with its failures (Opis_Ziarna) so that the run can be repeated.
std::uint64_t Ziarno_Testu();
std::string Opis_Ziarna(std::uint64_t ziarno);

}  // namespace checker

#pragma once
// Where the classification key stands inside a budget account: the structure row (FJ_STRU) of the
// budget account, and the reading of parts of an entry's account at those positions. Every budget
// card and statement tests its entries through these.
//
//   const auto s = Struktura_Konta(tr, "130");            // PO_ROZ 5, PO_PAR 8, PO_POZ 13, PO_KRE 17
//   Czesc_Konta("130-01-4210-01-3/01", s.po_roz, 2);       // "01"
//   Znak_Konta("130-01-4210-01-3/01", stan.grupa);         // "3"
#include "platform/db/db.h"

#include <string>
#include <string_view>

namespace budget_expenditures {

struct Struktura_Budzetu {
    int po_roz = 0;    // chapter, 2 characters
    int po_par = 0;    // paragraph, 4 characters
    int po_poz = 0;    // position, 2 characters
    int po_kre = 0;    // the "/" before the analytic code; 0: the account has no analytic code
    std::string typs;  // "W" expenditures, "D" revenues, trimmed
    bool znaleziona = false;
};

// The FJ_STRU row whose KONTO is `konto` trimmed and padded to 10, found without regard to case.
// Every position is 0 when there is no row (the parts are then read from the account's start). A
// failed read passes on.
Struktura_Budzetu Struktura_Konta(platform::db::Transaction& tr, std::string_view konto);
Struktura_Budzetu Struktura_Konta(platform::db::Database& baza, std::string_view konto);

// `n` characters of `konto` from the 1-based position `pozycja`, a position of 0 counting as 1.
// Whatever lies outside the text (a negative position, one beyond the end, the end of a short
// text) reads as blanks: the result always has n characters and nothing is read outside the text.
std::string Czesc_Konta(std::string_view konto, int pozycja, int n);
// One character by the same rule (the group digit at `grupa`).
std::string Znak_Konta(std::string_view konto, int pozycja);

}  // namespace budget_expenditures

#pragma once
// The transfer order without its window: the amount it accepts, the row it adds to a package,
// and the export of its bank files (core/bank_files). The window TForm57 (tform57.h) hands over
// what its controls hold as a core::Zlecenie_Przelewu.
#include "core/bank_files.h"
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <optional>
#include <string_view>

namespace settlements {

// Both buttons refuse an amount that is empty or 0 (a transfer of nothing would reach a package
// whose export is then refused, or a bank file).
inline constexpr std::string_view Komunikat_Kwoty_Zlecenia = "Uwaga , Kwota przelewu musi być > 0.00 ...";

// The amount the typed text reads as; none when it is empty, not an amount, or 0.
std::optional<platform::Money> Kwota_Zlecenia(std::string_view wpisana);

// The PRZELEWY row of an order: every text trimmed (BANK12 keeps its inner blanks), NAZWA2 the
// creditor's settlement account, a blank and the name, BANK11 40 blanks; the second debtor line
// is stored nowhere.
core::Przelew_Paczki Przelew_Zlecenia(const core::Zlecenie_Przelewu& z);

// Adds the order to package `paczka` in one transaction, the number read inside it (another
// operator's transfer committed meanwhile moves ours on; an uncommitted one is refused by the
// key). Returns the number given. A database error is rolled back and thrown.
int Dopisz_Przelew_Do_Paczki(platform::db::Database& baza, int paczka, const core::Zlecenie_Przelewu& z);

}  // namespace settlements

#pragma once
// What one entry line adds to the turnovers FJ_OBR. The save adjusts the turnovers by it, the
// turnover rebuild and the analytic card recompute them with it, so that all three agree: each
// month column of an account is the sum of the contributions of that month's entries on it.
#include "core/account_check.h"
#include "core/drugi_opis.h"
#include "platform/money/money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace registration {

// The document an entry belongs to, as far as the turnovers care.
struct Dokument_Obrotow {
    std::string typrej;                     // journal letter
    std::string kontow;                     // the journal's leading account
    std::optional<long double> kurs_waluty; // none: a home-currency document
};

// From a stored or typed header. None when the document is a currency document whose rate does
// not read as a positive number (its entries cannot be converted).
std::optional<Dokument_Obrotow> Dokument_Obrotow_Z(std::string_view typrej, std::string_view kontow,
                                                   const core::Drugi_Opis& opis2);

// The refusal of a rate that does not read as a number, naming where it stands; every reader of
// entries that converts them names a bad rate this way.
std::string Komunikat_Zlego_Kursu(int miesiac, std::string_view typrej, std::int64_t numdok, std::int64_t numpoz,
                                  std::string_view kurs);

// An amount of the document's currency in the home currency: exact for a home-currency document,
// amount x rate rounded to 0.01 (Zaokraglij_2) for a currency document.
platform::Money Przelicz(platform::Money kwota, const std::optional<long double>& kurs_waluty);

// The contribution of an entry (side "W", "M" or "V", account, amount in the document's
// currency) to its account's month column of that side; none when it changes no turnover:
// - a VAT line ("V") or a blank account;
// - in journal F, an entry on a cash or bank account of group 1 (the account check marks it
//   Konto_Kasowe "T") that is not the journal's own leading account: such a transfer reaches the
//   turnovers through the journal that leads that account. The leading account is of kind "A"
//   (a layout position: its Konto_Z_Kodem is compared) when KONTOW holds "/", else of kind "Z"
//   (its Konto_Syntetyczne is compared), all trimmed.
// The account check's snapshot must be open.
std::optional<platform::Money> Udzial_W_Obrotach(core::Sprawdzanie_Konta& sprawdzanie, const Dokument_Obrotow& dokument,
                                                 std::string_view strona, std::string_view konto,
                                                 platform::Money kwota);

}  // namespace registration

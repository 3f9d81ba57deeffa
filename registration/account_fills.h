#pragma once
// The account fills of the registration's decree table: accounts of a line built from the budget
// classification (section, paragraph, position) that stands inside another account, placed by
// the account structure of a synthetic account. The window decides the line and the column and
// posts the result without the account check (the save checks every account); these say what
// goes there.
//
// The classification tail of an account x under a structure: for each position PO_ROZ, PO_PAR,
// PO_POZ that is not 0, in that order, "-" and 2, 4 or 2 characters of x (padded to 25) from
// that position. A position outside the account (below 1, or past its 25 characters) reads as
// blanks, never outside the text.
#include "core/account_check.h"
#include "registration/decree.h"

#include <optional>
#include <string>
#include <string_view>

namespace registration {

// The synthetic part of an account: the text before its first "-", at most 10 characters; none
// without a "-".
std::optional<std::string> Konto_Syntetyczne(std::string_view konto);

// The tail of x under the structure (empty without a structure).
std::string Ogon_Klasyfikacji(std::string_view konto, const core::Sprawdzanie_Konta::Struktura* struktura);

class Uzupelnienia_Kont {
public:
    // The structures come from the account check's snapshot, which must be open.
    explicit Uzupelnienia_Kont(const core::Sprawdzanie_Konta& sprawdzanie) : sprawdzanie_(sprawdzanie) {}

    // Ctrl+F2: the Ma account from the contractor field and the Wn account: the first three
    // characters of the trimmed contractor, the tail of the Wn account, "/" and characters 5 to 9
    // of the contractor field. None when the Wn account has no synthetic part.
    std::optional<std::string> Konto_Kontrahenta(const Linia_Dekretu& linia, std::string_view kontrahent) const;

    // F7 in the selected column: in Ma the tail of the line's Wn account under its structure, in
    // Wn the tail of its Ma account. None in the VAT column, when the other account has no
    // synthetic part, or when the tail is empty (no structure: nothing to put in front of).
    std::optional<std::string> Klasyfikacja(const Linia_Dekretu& linia, Kolumna_Dekretu kolumna) const;

    // Ctrl+F7 on the line below `poprzednia`, for the selected column: "998" and the trimmed tail
    // taken, in Wn, from the previous line's Ma account under the structure of its Wn synthetic
    // account; in Ma, from its Wn account under the structure of its Ma synthetic account. None
    // without that synthetic account (or in the VAT column).
    std::optional<std::string> Konto_998(const Linia_Dekretu& poprzednia, Kolumna_Dekretu kolumna) const;

private:
    const core::Sprawdzanie_Konta::Struktura* struktura(std::string_view syntetyczne) const;

    const core::Sprawdzanie_Konta& sprawdzanie_;
};

}  // namespace registration

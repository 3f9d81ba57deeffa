#pragma once
// The VAT register definitions (FJ_REJV, "Kartoteka Rejestr VAT") as a dictionary of the list
// pattern. A register is named by its register account ("301" purchases, "901" sales); the VAT
// lines of documents name it before "/" and their analytic code, and the registration's VAT code
// check, the register view, the VAT-7 worksheet and the JPK files read the registers from here.
// The windows are TForm13 (the list, also the register view's picker) and TForm14 (the editor).
//
// The register account and its kind are not checked beyond an empty account: the readers take
// them as they stand. The key copy after a save is the pattern's default, the typed account
// padded and cut to 25 characters as typed, found again without regard to case.
#include "core/dictionary_list.h"

namespace vat {

core::Opis_Slownika Opis_Rejestrow_VAT();

}  // namespace vat

#pragma once
// Puts the VAT module into the program's menus: the main window's "System Rejestry VAT" opens the
// VAT menu TForm62; the dictionary menu's "Wykaz Rejestrów VAT" opens the register list TForm13,
// which also serves the picker of the VAT registers; the registration's "JPK_&VAT" opens the
// markings window of the unit's JPK_V7M variant, TForm101 ("4") or TForm103 ("5"). Called once at
// program start.
namespace vat {

void Zarejestruj_Okna_VAT();

}  // namespace vat

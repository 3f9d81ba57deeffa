#pragma once
// Puts the VAT module into the program's menus: the main window's "System Rejestry VAT" opens the
// VAT menu TForm62, and the dictionary menu's "Wykaz Rejestrów VAT" opens the register list
// TForm13, which also serves the picker of the VAT registers. Called once at program start.
namespace vat {

void Zarejestruj_Okna_VAT();

}  // namespace vat

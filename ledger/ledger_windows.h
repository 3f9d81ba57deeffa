#pragma once
// Puts the general ledger into the main window's table (core/window_factories.h): both ledger
// buttons ("System Księga Główna" and "System Konta Pozabilansowe", which set Tryb_Ksiegi first)
// open the ledger menu TForm37; the technical menu's "Kontrola Obrotów za Okres" opens the
// turnover control TForm36; the ledger menu's "Bilans" opens the balance sheet TForm66. Called
// once at program start.
namespace ledger {

void Zarejestruj_Okna_Ksiegi();

}  // namespace ledger

#pragma once
// Puts the windows of document registration into the main window's table (window_factories.h):
// "Dzienniki Księgowe" opens the journal choice TForm24, and the journal menu and the jump to a
// document open the registration TForm29; the journal menu's "Zmiana Kalendarza" opens the calendar
// TForm17 in working-month mode. Called once at program start.
namespace registration {

void Zarejestruj_Okna_Rejestracji();

}  // namespace registration

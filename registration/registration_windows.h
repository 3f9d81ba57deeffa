#pragma once
// Puts the windows of document registration into the main window's table (window_factories.h):
// "Dzienniki Księgowe" opens the journal choice TForm24, and the journal menu and the jump to a
// document open the registration TForm29; its "Wprowadź Kurs Waluty" the rate window TForm97,
// "Zmiana Kalendarza" the calendar TForm17 in working-month mode, "Import danych" the journal data
// import TForm78 and "Export danych" the document export TForm84. Called once at program start.
namespace registration {

void Zarejestruj_Okna_Rejestracji();

}  // namespace registration

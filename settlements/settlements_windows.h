#pragma once
// Puts the settlements into the main window's table (core/window_factories.h): the button
// "System Rozrachunki " opens the settlements menu TForm54. Called once at program start.
namespace settlements {

void Zarejestruj_Okna_Rozrachunkow();

}  // namespace settlements

#pragma once
// The registry of the windows the budget menus open (the expenditures menu TForm44, the revenues
// menu TForm48, the costs menu TForm75). Each entry creates its window, shows it modally
// (Pokaz_Modalnie) and frees it; the issues that build the windows register them in
// Zarejestruj_Okna_Wydatkow / Zarejestruj_Okna_Dochodow. An entry without an opener says that
// the window is not available yet (core::Komunikat_Niedostepne, "Informacja").
#include <functional>
#include <string_view>

class QWidget;

namespace core {
class TDataModule1;
}

namespace budget_expenditures {

enum class Okno_Budzetu {
    TForm45,  // expenditure record card
    TForm46,  // expenditure turnover and balance statement
    TForm47,  // synthetic statement (RB-28, RB-50)
    TForm49,  // revenue card
    TForm50,  // revenue turnover and balance statement
    TForm51,  // statement of budget commitments
    TForm52,  // commitment record card
    TForm76,  // cost card
    TForm77,  // cost statement
    TForm90,  // RB-27S package window of the revenue statement
    TForm95,  // plan coverage check
};

std::string_view Nazwa_Okna_Budzetu(Okno_Budzetu okno);

using Otwieracz_Okna_Budzetu = std::function<void(core::TDataModule1& dm, QWidget* rodzic)>;

void Ustaw_Okno_Budzetu(Okno_Budzetu okno, Otwieracz_Okna_Budzetu otwieracz);
void Usun_Okno_Budzetu(Okno_Budzetu okno);
bool Okno_Budzetu_Dostepne(Okno_Budzetu okno);
// Runs the opener, or shows that the window is not available yet. True when an opener ran.
bool Otworz_Okno_Budzetu(Okno_Budzetu okno, core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_expenditures

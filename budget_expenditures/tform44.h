#pragma once
// TForm44 "System Wydatki/Zobowiązania Budżetowe": the menu of the budget expenditures and
// commitments, opened by the main window. Its buttons, in the window's order:
//   BitBtn1 "Karta Ewid.Wydatków Analit."     "A"  TForm45      BitBtn2 "...Syntet."  "S"  TForm45
//   BitBtn3 "Zest.Obr.i Sald Zobowiąz.Anal"   "A"  TForm51      BitBtn4 "Zest.Obr.i Sald Analitycznie"  TForm46
//   BitBtn6 "Zest.Obr.i Sald Syntetycznie"         TForm47      BitBtn7 "Karta Zobowiązania Budż.Analit" "A" TForm52
//   BitBtn8 "Karta Zobowiązania Budż.Synt"    "S"  TForm52      BitBtn9 "Wyjście"
//   BitBtn11 "Zest.Obr.i Sald Zobowiąz.Synt"  "S"  TForm51      BitBtn5 "&Plan-->Wydatki+Zobowiązania" TForm95
//   Button1 "?": the help document "opis1.doc" of the program folder.
// A button without a mode leaves Tryb_Analizy as the last button set it (the plan coverage check
// does not read it).
#include "budget_expenditures/budget_menu.h"

namespace budget_expenditures {

class TForm44 : public Menu_Budzetu {
    Q_OBJECT
public:
    explicit TForm44(core::TDataModule1& dm, QWidget* rodzic = nullptr);
};

const std::vector<Przycisk_Menu_Budzetu>& Przyciski_Wydatkow();
// "System Wydatki/Zobowiązania Budżetowe" padded to 65, the system month's name, "20", the year.
std::string Tytul_Menu_Wydatkow(const core::TDataModule1& dm);

// The main window's "System Wydatki/Z Budżetowe": TForm44 shown modally over `rodzic` and freed.
void Otworz_TForm44(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_expenditures

#pragma once
// TForm48 "System Dochody Budżetowe": the revenues menu, opened by the main window, centred.
//   BitBtn1 "Karta Ewid.Dochodów Analit."   "A"  TForm49     BitBtn2 "Karta Ewid.Dochodów Syntet."  "S"  TForm49
//   BitBtn3 "Zest.Obr.i Sald Analitycznie"  "A"  TForm50     BitBtn4 "Zest.Obr.i Sald Syntetycznie" "S"  TForm50
//   BitBtn5 "Wyjście"
// Its caption: "System Dochody Budżetowe Budżetowe" padded to 65, the system month, "20", year.
#include "budget_expenditures/budget_menu.h"

namespace budget_revenues {

class TForm48 : public budget_expenditures::Menu_Budzetu {
    Q_OBJECT
public:
    explicit TForm48(core::TDataModule1& dm, QWidget* rodzic = nullptr);
};

const std::vector<budget_expenditures::Przycisk_Menu_Budzetu>& Przyciski_Dochodow();
std::string Tytul_Menu_Dochodow(const core::TDataModule1& dm);

// The main window's "System Dochody Budżetowe": TForm48 shown modally over `rodzic` and freed.
void Otworz_TForm48(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_revenues

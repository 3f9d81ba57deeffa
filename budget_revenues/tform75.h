#pragma once
// TForm75 "System Koszty": the costs menu, opened by the main window, centred. It sets no mode.
//   BitBtn1 "Karta Analitycza Konta"  TForm76        BitBtn2 "Zestawienie Kosztów"  TForm77
//   BitBtn3 "Wydruk Zapisów na Kartach", BitBtn4 "Rozdzielnik Kosztów", BitBtn5 "Arkusz Wyników i
//   Kosztów": always disabled;                       BitBtn6 "Wyjście"
#include "budget_expenditures/budget_menu.h"

namespace budget_revenues {

class TForm75 : public budget_expenditures::Menu_Budzetu {
    Q_OBJECT
public:
    explicit TForm75(core::TDataModule1& dm, QWidget* rodzic = nullptr);
};

const std::vector<budget_expenditures::Przycisk_Menu_Budzetu>& Przyciski_Kosztow();

// The main window's "System Koszty z.5": TForm75 shown modally over `rodzic` and freed.
void Otworz_TForm75(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace budget_revenues

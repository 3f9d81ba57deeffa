#include "budget_revenues/budget_revenues_windows.h"

#include "budget_expenditures/budget_windows.h"
#include "budget_revenues/tform18.h"
#include "budget_revenues/tform48.h"
#include "budget_revenues/tform49.h"
#include "budget_revenues/tform50.h"
#include "budget_revenues/tform75.h"
#include "budget_revenues/tform76.h"
#include "core/dictionary_menu.h"
#include "core/window_factories.h"

namespace budget_revenues {

void Zarejestruj_Okna_Dochodow()
{
    // The dictionary menu's "Klasyfikacja Dochodów", and the revenue picker of the budget windows.
    core::Ustaw_Okno_Slownika(core::Okno_Slownika::Dochody, &Otworz_TForm18);
    // The main window's "System Dochody Budżetowe" and "System Koszty z.5", and the windows of
    // their menus.
    core::Ustaw_Okno_Modulu(core::Modul::Dochody, &Otworz_TForm48);
    core::Ustaw_Okno_Modulu(core::Modul::Koszty, &Otworz_TForm75);
    budget_expenditures::Ustaw_Okno_Budzetu(budget_expenditures::Okno_Budzetu::TForm49, &Otworz_TForm49);
    budget_expenditures::Ustaw_Okno_Budzetu(budget_expenditures::Okno_Budzetu::TForm50, &Otworz_TForm50);
    budget_expenditures::Ustaw_Okno_Budzetu(budget_expenditures::Okno_Budzetu::TForm76, &Otworz_TForm76);
}

}  // namespace budget_revenues

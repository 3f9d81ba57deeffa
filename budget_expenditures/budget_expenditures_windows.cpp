#include "budget_expenditures/budget_expenditures_windows.h"

#include "budget_expenditures/budget_windows.h"
#include "budget_expenditures/tform15.h"
#include "budget_expenditures/tform44.h"
#include "budget_expenditures/tform45.h"
#include "budget_expenditures/tform46.h"
#include "core/dictionary_menu.h"
#include "core/window_factories.h"

namespace budget_expenditures {

void Zarejestruj_Okna_Wydatkow()
{
    // The dictionary menu's "Klasyfikacja Wydatków", and through it the expenditure picker of the
    // registration, the ledger's views and the budget windows.
    core::Ustaw_Okno_Slownika(core::Okno_Slownika::Wydatki, &Otworz_TForm15);
    // The main window's "System Wydatki/Z Budżetowe" and the windows of its menu.
    core::Ustaw_Okno_Modulu(core::Modul::Wydatki, &Otworz_TForm44);
    Ustaw_Okno_Budzetu(Okno_Budzetu::TForm45, &Otworz_TForm45);
    Ustaw_Okno_Budzetu(Okno_Budzetu::TForm46, &Otworz_TForm46);
}

}  // namespace budget_expenditures

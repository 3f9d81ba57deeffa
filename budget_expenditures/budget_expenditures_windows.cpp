#include "budget_expenditures/budget_expenditures_windows.h"

#include "budget_expenditures/tform15.h"
#include "core/dictionary_menu.h"

namespace budget_expenditures {

void Zarejestruj_Okna_Wydatkow()
{
    // The dictionary menu's "Klasyfikacja Wydatków", and through it the expenditure picker of the
    // registration, the ledger's views and the budget windows.
    core::Ustaw_Okno_Slownika(core::Okno_Slownika::Wydatki, &Otworz_TForm15);
}

}  // namespace budget_expenditures

#include "budget_revenues/budget_revenues_windows.h"

#include "budget_revenues/tform18.h"
#include "core/dictionary_menu.h"

namespace budget_revenues {

void Zarejestruj_Okna_Dochodow()
{
    // The dictionary menu's "Klasyfikacja Dochodów", and the revenue picker of the budget windows.
    core::Ustaw_Okno_Slownika(core::Okno_Slownika::Dochody, &Otworz_TForm18);
}

}  // namespace budget_revenues

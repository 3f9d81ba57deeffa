/*
 * Compares a due date with the last day of a month, building the year as 2000 plus two digits (24
 * gives 2024); a missing or invalid date counts as due.
 */
#include "budget_expenditures/due_date.h"

#include "core/routines.h"

namespace budget_expenditures {

QDate Ostatni_Dzien_Miesiaca(int rok, int miesiac)
{
    const int r = 2000 + std::stoi(core::Dwie_Cyfry(rok));
    return QDate(r, miesiac, core::Dni_Miesiaca(r, miesiac));
}

bool Jest_Wymagalne(const std::optional<QDate>& termin, int rok, int miesiac)
{
    if (!termin || !termin->isValid())
        return true;
    return *termin <= Ostatni_Dzien_Miesiaca(rok, miesiac);
}

}  // namespace budget_expenditures

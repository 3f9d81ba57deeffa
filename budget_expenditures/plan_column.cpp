/*
 * Builds plan column names from numbers; each builder passes its month through one shared check
 * that throws before any text is joined.
 */
#include "budget_expenditures/plan_column.h"

#include "core/routines.h"

namespace budget_expenditures {
namespace {

std::string Miesiac(int m)
{
    if (m < 1 || m > 12)
        throw core::Blad("Miesiąc planu budżetowego poza zakresem 1..12: " + std::to_string(m));
    return std::to_string(m);
}

}  // namespace

std::string Kolumna_Planu::Plan(int miesiac)
{
    return "BIL_WN" + Miesiac(miesiac);
}

std::string Kolumna_Planu::Wykonanie(int miesiac)
{
    return "BIL_MA" + Miesiac(miesiac);
}

std::string Kolumna_Planu::Grupa(int miesiac, int grupa)
{
    const std::string m = Miesiac(miesiac);
    // A group has to be a single digit so that the name's last digit is the group: GR112 is month
    // 11, group 2.
    if (grupa < 0 || grupa >= Grup)
        throw core::Blad("Grupa planu budżetowego poza zakresem 0..9: " + std::to_string(grupa));
    return "GR" + m + std::to_string(grupa);
}

}  // namespace budget_expenditures

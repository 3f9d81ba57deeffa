/*
 * Shifts the group digit's position by the trimmed Tech value: 16 becomes 17 for "1" and 15 for
 * "2".
 */
#include "budget_expenditures/expenditure_group.h"

#include "platform/text/text.h"

namespace budget_expenditures {

int Pozycja_Grupy_Wydatkow(int grupa, std::string_view tech)
{
    const std::string t = platform::text::trim(tech);
    if (t == "1")
        return grupa + 1;
    if (t == "2")
        return grupa - 1;
    return grupa;
}

}  // namespace budget_expenditures

#pragma once
// The revenue classification FJ_BDOC: the expenditure side's classification dictionary with the
// revenue texts, no search, and "&Kopiuj Plan".
#include "budget_expenditures/classification.h"

namespace budget_revenues {

const budget_expenditures::Konfiguracja_Klasyfikacji& Konfiguracja_Dochodow();

}  // namespace budget_revenues

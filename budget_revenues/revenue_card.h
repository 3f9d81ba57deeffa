#pragma once
// The revenue card's configuration of the budget card (budget_expenditures/budget_card.h): the
// revenue account KDO, the classification FJ_BDOC, a plan row that is always there and holds the
// execution as debit and the plan as credit, no group column, the layouts DocAn1/DocAn, no
// "E&xcel New", yellow selection edits, the picker TForm18 (caller 49, Wykonaj_Doc).
#include "budget_expenditures/budget_card.h"

namespace budget_revenues {

const budget_expenditures::Konfiguracja_Karty& Konfiguracja_Karty_Dochodow();

}  // namespace budget_revenues

#pragma once
// Pozycja_Grupy_Wydatkow: where the group digit stands in the numbers of the plan, engagement and
// settlement accounts of the budget expenditures. Those accounts carry the digit one place further
// (Tech "1") or one place earlier (Tech "2") than the expenditure account does (`grupa` of FJ_BAZA);
// Tech "0", and any other value, a non-number included, keep `grupa`. The digit is then read with
// Znak_Konta, so a position outside the account reads as a blank, which matches no digit.
//
//   Pozycja_Grupy_Wydatkow(16, "1");   // 17
#include <string_view>

namespace budget_expenditures {

int Pozycja_Grupy_Wydatkow(int grupa, std::string_view tech);

}  // namespace budget_expenditures

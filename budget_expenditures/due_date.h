#pragma once
// Jest_Wymagalne: whether a commitment is due in the statement of month M. A due date is due when
// it is not later than the last day of month M of the accounting year ("20" + the year's two
// digits, M, Dni_Miesiaca); a commitment without a due date counts as due.
//
//   Jest_Wymagalne(QDate(2024, 3, 31), 24, 3);   // true
//   Jest_Wymagalne(QDate(2024, 4, 1), 24, 3);    // false
//   Jest_Wymagalne(std::nullopt, 24, 3);         // true
#include <QDate>

#include <optional>

namespace budget_expenditures {

// The last day of month `miesiac` (1..12) of the two-digit year `rok`.
QDate Ostatni_Dzien_Miesiaca(int rok, int miesiac);
bool Jest_Wymagalne(const std::optional<QDate>& termin, int rok, int miesiac);

}  // namespace budget_expenditures

#pragma once
// Display forms of values, shared by the table model, the reports and the exports.
//   amount:  "-1 234,50"  (a plain blank between thousands, a decimal comma, always two decimals)
//   date:    "2024-03-31"
//   flag:    "T" / "N"
#include "platform/money/money.h"

#include <QDate>

#include <cstdint>
#include <string>

namespace platform::memtable {

std::string amount_text(platform::Money value);
// Whole numbers grouped the same way, without decimals: "-1 234".
std::string grouped_integer_text(std::int64_t value);
// A floating value as an amount: rounded to 0.01 away from zero, then as amount_text.
std::string floating_amount_text(double value);
// A floating value in its shortest form with a decimal comma: "12,5", "-0,001", "3".
std::string floating_plain_text(double value);
// Hundredths without grouping: "-1234,50".
std::string plain_amount_text(platform::Money value);
std::string date_text(const QDate& date);   // yyyy-mm-dd, empty for a null date

}  // namespace platform::memtable

/*
 * Builds the text forms of numbers and dates. Amounts are formatted from whole hundredths in
 * integer arithmetic, so floating values are first rounded to hundredths; those that are not
 * finite or too large for that take the plain form instead.
 */
#include "platform/memtable/format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::memtable {
namespace {

std::uint64_t magnitude(std::int64_t v)
{
    // Negating in unsigned arithmetic also works for the lowest int64, whose magnitude 2^63 does
    // not fit the signed type.
    return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
}

std::string group_digits(std::uint64_t v)
{
    const std::string digits = std::to_string(v);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the number of digits left is a multiple of three: for "1234567"
        // before positions 1 and 4, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ' ';
        out += digits[i];
    }
    return out;
}

std::string with_hundredths(std::int64_t hundredths, bool grouped)
{
    const std::uint64_t a = magnitude(hundredths);
    // The sign comes from the full value, because the whole part may be zero: -5 gives "-0,05".
    std::string s = hundredths < 0 ? "-" : "";
    s += grouped ? group_digits(a / 100) : std::to_string(a / 100);
    s += ',';
    s += char('0' + (a % 100) / 10);
    s += char('0' + a % 10);
    return s;
}

}  // namespace

std::string amount_text(platform::Money value)
{
    return with_hundredths(value.hundredths(), true);
}

std::string plain_amount_text(platform::Money value)
{
    return with_hundredths(value.hundredths(), false);
}

std::string grouped_integer_text(std::int64_t value)
{
    return (value < 0 ? "-" : "") + group_digits(magnitude(value));
}

std::string floating_amount_text(double value)
{
    if (!std::isfinite(value))
        return floating_plain_text(value);
    const long double scaled = std::round(static_cast<long double>(value) * 100.0L);  // half away from zero
    // The limit lies just below the int64 maximum of about 9.22e18, so the cast below cannot
    // overflow.
    if (std::fabs(scaled) >= 9.2e18L)
        return floating_plain_text(value);
    return with_hundredths(static_cast<std::int64_t>(scaled), true);
}

std::string floating_plain_text(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    char buffer[64];
    // The shortest of 15..17 significant digits that reads back as the same value.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    std::string s = buffer;
    for (char& c : s)
        if (c == '.' || c == ',')  // whatever the C locale wrote
            c = ',';
    return s;
}

std::string date_text(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string();
}

}  // namespace platform::memtable

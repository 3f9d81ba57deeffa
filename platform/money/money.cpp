/*
 * Does exact arithmetic on amounts held as a signed 64-bit count of hundredths, and converts them
 * to and from scaled integers and text. Arithmetic that leaves the range throws instead of
 * wrapping. Text is stripped, gathered digit by digit in 128 bits and range-checked in compose;
 * the parse functions return nullopt for bad input, and the from_text pair turns that into an
 * exception. The text writers split the magnitude into whole units and hundredths and add the sign
 * separately.
 */
#include "platform/money/money.h"

#include <cstdint>
#include <limits>

namespace platform {

namespace {

[[noreturn]] void overflow()
{
    throw MoneyOverflow("Przekroczenie zakresu kwoty");
}

std::int64_t checked_mul(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

// Holds up to n = 18; 10^19 no longer fits in int64 and throws. Zero or a negative n gives 1.
std::int64_t power_of_ten(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p = checked_mul(p, 10);
    return p;
}

// Magnitude of an int64 without overflow for INT64_MIN.
std::uint64_t magnitude(std::int64_t v)
{
    return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
}

std::string digits_of(std::uint64_t v)
{
    std::string s = std::to_string(v);
    return s;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Builds the value from a magnitude of whole units and hundredths; false when it leaves int64.
bool compose(bool negative, unsigned __int128 whole, unsigned frac, std::int64_t* out)
{
    // accumulate keeps whole within 64 bits, so multiplying by 100 cannot wrap in 128.
    unsigned __int128 h = whole * 100 + frac;
    // The negative side reaches one hundredth further: 92233720368547758.08 is accepted with a
    // minus and refused without it.
    const unsigned __int128 limit = negative ? (unsigned __int128)(std::uint64_t(INT64_MAX)) + 1
                                             : (unsigned __int128)(std::uint64_t(INT64_MAX));
    if (h > limit)
        return false;
    // The lowest value is assigned directly, because its magnitude does not fit in a positive
    // int64 that could then be negated.
    if (negative)
        *out = h == limit ? INT64_MIN : -std::int64_t(std::uint64_t(h));
    else
        *out = std::int64_t(std::uint64_t(h));
    return true;
}

constexpr std::string_view kNbsp = "\xC2\xA0";

// Removes blanks (and, for typed text, U+00A0) at both ends.
std::string_view strip(std::string_view t, bool nbsp)
{
    // One blank is taken per pass, so plain and non-breaking blanks may be mixed in any order.
    for (;;) {
        if (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        else if (nbsp && t.substr(0, 2) == kNbsp)
            t.remove_prefix(2);
        else
            break;
    }
    for (;;) {
        if (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        else if (nbsp && t.size() >= 2 && t.substr(t.size() - 2) == kNbsp)
            t.remove_suffix(2);
        else
            break;
    }
    return t;
}

// Parses the fraction part after the separator: one or two digits, nothing else.
bool parse_fraction(std::string_view t, unsigned* frac)
{
    // A single digit counts as tenths: "5" gives 50 and "05" gives 5. An empty fraction fails, so
    // "12." is not an amount.
    if (t.empty() || t.size() > 2)
        return false;
    for (char c : t)
        if (!is_digit(c))
            return false;
    *frac = unsigned(t[0] - '0') * 10 + (t.size() == 2 ? unsigned(t[1] - '0') : 0);
    return true;
}

bool accumulate(unsigned __int128* whole, char c)
{
    *whole = *whole * 10 + unsigned(c - '0');
    // Anything beyond int64 hundredths is refused later; stop growth long before __int128 wraps.
    return *whole <= (unsigned __int128)(std::numeric_limits<std::uint64_t>::max());
}

}  // namespace

Money Money::operator+(Money o) const
{
    std::int64_t r;
    if (__builtin_add_overflow(value_, o.value_, &r))
        overflow();
    return Money(r);
}

Money Money::operator-(Money o) const
{
    std::int64_t r;
    if (__builtin_sub_overflow(value_, o.value_, &r))
        overflow();
    return Money(r);
}

Money Money::operator-() const
{
    // Going through subtraction makes the lowest value throw, as its positive counterpart does not
    // exist.
    return Money(0) - *this;
}

Money Money::times(std::int64_t n) const
{
    return Money(checked_mul(value_, n));
}

Money Money::sum(std::span<const Money> values)
{
    Money total;
    for (Money m : values)
        total += m;
    return total;
}

Money Money::sum(std::initializer_list<Money> values)
{
    return sum(std::span<const Money>(values.begin(), values.size()));
}

// The amount is raw times 10^scale, so hundredths have scale -2. Raw 12 at scale 0 becomes 1200
// hundredths; raw 12500 at scale -4 is divided by 100 and becomes 125, that is 1.25.
Money Money::from_scaled(std::int64_t raw, int scale)
{
    if (scale == -2)
        return Money(raw);
    if (scale > -2)
        return Money(checked_mul(raw, power_of_ten(scale + 2)));
    // Tested before power_of_ten is called, so a scale that is too fine is reported as a format
    // error and not as an overflow.
    if (-2 - scale > 18)
        throw MoneyFormatError("Skala liczby poza zakresem kwoty");
    const std::int64_t d = power_of_ten(-2 - scale);
    // Nothing is rounded: 12345 at scale -4 would be 1.2345 and is refused.
    if (raw % d != 0)
        throw MoneyFormatError("Liczba nie jest kwotą z dokładnością do grosza");
    return Money(raw / d);
}

// The reverse of from_scaled: 1.25 at scale -4 gives 12500.
std::int64_t Money::to_scaled(int scale) const
{
    if (scale == -2)
        return value_;
    if (scale < -2)
        return checked_mul(value_, power_of_ten(-2 - scale));
    // The divisor would be at least 10^19, more than any stored value, so only zero divides
    // evenly.
    if (scale + 2 > 18) {
        if (value_ != 0)
            throw MoneyFormatError("Skala liczby poza zakresem kwoty");
        return 0;
    }
    const std::int64_t d = power_of_ten(scale + 2);
    // At scale 0, 12.00 gives 12, while 12.50 is refused because its half unit would be lost.
    if (value_ % d != 0)
        throw MoneyFormatError("Kwota nie mieści się w skali kolumny bez utraty groszy");
    return value_ / d;
}

bool Money::fits_precision(int precision) const
{
    // Precision counts all digits, hundredths included. An int64 has at most 19, so larger
    // precisions need no test and power_of_ten stays within 18. At precision 5, 999.99 fits and
    // 1000.00 does not.
    if (precision >= 19)
        return true;
    if (precision <= 0)
        return false;
    return magnitude(value_) < std::uint64_t(power_of_ten(precision));
}

long double Money::to_long_double() const
{
    return static_cast<long double>(value_) / 100.0L;
}

std::string Money::shortest() const
{
    const std::uint64_t a = magnitude(value_);
    const std::uint64_t frac = a % 100;
    std::string s = value_ < 0 ? "-" : "";
    s += digits_of(a / 100);
    // Only trailing zeros are dropped: 12.00 gives "12", 12.50 gives "12.5", and 12.05 keeps its
    // inner zero.
    if (frac != 0) {
        s += '.';
        s += char('0' + frac / 10);
        if (frac % 10 != 0)
            s += char('0' + frac % 10);
    }
    return s;
}

std::string Money::two_decimals() const
{
    const std::uint64_t a = magnitude(value_);
    const std::uint64_t frac = a % 100;
    // The sign comes from value_, since the whole part of -0.05 is zero and could not carry it.
    std::string s = value_ < 0 ? "-" : "";
    s += digits_of(a / 100);
    s += '.';
    s += char('0' + frac / 10);
    s += char('0' + frac % 10);
    return s;
}

std::string Money::display() const
{
    const std::uint64_t a = magnitude(value_);
    const std::uint64_t frac = a % 100;
    const std::string whole = digits_of(a / 100);
    std::string s = value_ < 0 ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A blank goes in wherever the digits still to come are a multiple of three: 1234567 is
        // split before i = 1 and i = 4. parse_typed reads this grouping back.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            s += kNbsp;
        s += whole[i];
    }
    s += ',';
    s += char('0' + frac / 10);
    s += char('0' + frac % 10);
    return s;
}

std::optional<Money> Money::parse(std::string_view text)
{
    // The strict form takes plain blanks at the ends, an optional minus and a point; grouped
    // digits and a decimal comma are refused.
    std::string_view t = strip(text, false);
    bool negative = false;
    if (!t.empty() && t.front() == '-') {
        negative = true;
        t.remove_prefix(1);
    }
    unsigned __int128 whole = 0;
    std::size_t i = 0;
    while (i < t.size() && is_digit(t[i])) {
        if (!accumulate(&whole, t[i]))
            return std::nullopt;
        ++i;
    }
    // At least one digit must come before the point, so ".50" fails, and so does "- 5".
    if (i == 0)
        return std::nullopt;
    unsigned frac = 0;
    if (i < t.size()) {
        if (t[i] != '.' || !parse_fraction(t.substr(i + 1), &frac))
            return std::nullopt;
    }
    std::int64_t v;
    if (!compose(negative, whole, frac, &v))
        return std::nullopt;
    return Money(v);
}

// Accepts grouped digits and either decimal sign. "1 234,50" closes a group of one digit, then
// counts three more, giving whole 1234, frac 50 and 123450 hundredths.
std::optional<Money> Money::parse_typed(std::string_view text)
{
    std::string_view t = strip(text, true);
    bool negative = false;
    if (!t.empty() && t.front() == '-') {
        negative = true;
        t.remove_prefix(1);
    }
    unsigned __int128 whole = 0;
    std::size_t i = 0;
    std::size_t group = 0;       // digits in the current group
    std::size_t groups = 0;      // groups closed by a separator
    while (i < t.size()) {
        if (is_digit(t[i])) {
            if (!accumulate(&whole, t[i]))
                return std::nullopt;
            ++group;
            ++i;
            continue;
        }
        std::size_t sep = 0;
        if (t[i] == ' ')
            sep = 1;
        else if (t.substr(i, 2) == kNbsp)
            sep = 2;
        // Any other character ends the whole part and is judged below as a decimal sign.
        if (sep == 0)
            break;
        // A separator closes a group: the first of 1..3 digits, later ones of exactly 3.
        if (group == 0 || (groups == 0 ? group > 3 : group != 3))
            return std::nullopt;
        ++groups;
        group = 0;
        i += sep;
    }
    // The last group has no separator after it, so it is checked here: "1234" passes as a single
    // group, while "1 23" fails.
    if (group == 0 || (groups > 0 && group != 3))
        return std::nullopt;
    unsigned frac = 0;
    if (i < t.size()) {
        if ((t[i] != '.' && t[i] != ',') || !parse_fraction(t.substr(i + 1), &frac))
            return std::nullopt;
    }
    std::int64_t v;
    if (!compose(negative, whole, frac, &v))
        return std::nullopt;
    return Money(v);
}

Money Money::from_text(std::string_view text)
{
    // For callers that treat a bad amount as an error; the message quotes the text as it was
    // given, before stripping.
    if (auto m = parse(text))
        return *m;
    throw MoneyFormatError("Błędna kwota '" + std::string(text) + "'");
}

Money Money::from_typed_text(std::string_view text)
{
    if (auto m = parse_typed(text))
        return *m;
    throw MoneyFormatError("Błędna kwota '" + std::string(text) + "'");
}

}  // namespace platform

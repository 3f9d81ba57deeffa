#pragma once
// Exact amounts: a whole number of hundredths (grosze). Nothing in here is floating point, so
// sums of stored amounts are exact to the grosz. Every operation that could leave the int64 range
// throws MoneyOverflow instead of wrapping.
//
// There is no implicit conversion to or from floating point. A computation done in
// floating point (rates, percentages, VAT) takes to_long_double() explicitly and comes back only
// through Zaokraglij_2 (core/routines.h).
//
// Text forms:
//   shortest()      1234.5   100   -12.34   0        (Liczba_Z_Kropka, the exchange files)
//   two_decimals()  1234.50  100.00  -7.00  0.00
//   display()       1 234,50 (thousands separated by U+00A0, decimal comma)
// Parsing:
//   parse()         file form: blanks around, optional "-", digits, optional "." and 1-2 digits
//   parse_typed()   also "," as the separator, blanks or U+00A0 between groups of thousands
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class MoneyOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class MoneyFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Money {
public:
    constexpr Money() = default;
    static constexpr Money from_hundredths(std::int64_t h) { return Money(h); }
    constexpr std::int64_t hundredths() const { return value_; }

    // A database value of an exact numeric with the given scale (Firebird's scale: -2 for
    // NUMERIC(p,2)), whatever its storage width. Scales above -2 are multiplied up (checked);
    // scales below -2 must be exact to the grosz, or MoneyFormatError is thrown.
    static Money from_scaled(std::int64_t raw, int scale);
    // The value as a raw number of the given scale (checked against int64).
    std::int64_t to_scaled(int scale) const;
    // True when the value fits an exact numeric of `precision` digits and scale 2:
    // |hundredths| < 10^precision.
    bool fits_precision(int precision) const;

    static constexpr Money max() { return Money(INT64_MAX); }
    static constexpr Money min() { return Money(INT64_MIN); }

    // Whole złoty and grosze of the value (signs follow the value: -12.34 gives -12 and -34).
    constexpr std::int64_t whole() const { return value_ / 100; }
    constexpr std::int64_t cents() const { return value_ % 100; }

    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    // Multiplication by a whole number (a count), checked.
    Money times(std::int64_t n) const;
    constexpr bool is_zero() const { return value_ == 0; }
    constexpr bool is_negative() const { return value_ < 0; }

    // Comparisons written out: <compare> pulls in <concepts>, which Qt 6.4's moc cannot parse,
    // and Money reaches headers with Q_OBJECT.
    friend constexpr bool operator==(Money a, Money b) { return a.value_ == b.value_; }
    friend constexpr bool operator!=(Money a, Money b) { return a.value_ != b.value_; }
    friend constexpr bool operator<(Money a, Money b) { return a.value_ < b.value_; }
    friend constexpr bool operator<=(Money a, Money b) { return a.value_ <= b.value_; }
    friend constexpr bool operator>(Money a, Money b) { return a.value_ > b.value_; }
    friend constexpr bool operator>=(Money a, Money b) { return a.value_ >= b.value_; }

    // Checked sums.
    static Money sum(std::span<const Money> values);
    static Money sum(std::initializer_list<Money> values);

    // The explicit floating value (hundredths / 100 in long double), for computations
    // done in floating point.
    long double to_long_double() const;

    // Text forms (UTF-8).
    std::string shortest() const;
    std::string two_decimals() const;
    std::string display() const;

    // Parsing; nullopt when the text is not of the form (or the value leaves the int64 range).
    static std::optional<Money> parse(std::string_view text);
    static std::optional<Money> parse_typed(std::string_view text);
    // Throwing forms (MoneyFormatError naming the text).
    static Money from_text(std::string_view text);
    static Money from_typed_text(std::string_view text);

private:
    constexpr explicit Money(std::int64_t h) : value_(h) {}
    std::int64_t value_ = 0;
};

}  // namespace platform

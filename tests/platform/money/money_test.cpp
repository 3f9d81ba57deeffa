// Money: exact hundredths, text forms, parsing, checked arithmetic.
#include "platform/money/money.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::Money;

namespace {

// Takes hundredths, not whole units: H(1234) is 12.34.
Money H(std::int64_t h)
{
    return Money::from_hundredths(h);
}

}  // namespace

// The strict form: a point as separator, one or two decimals after it, a digit on both sides of
// it, no grouping, and blanks only around the number.
TEST(Money, FileFormParses)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> hundredths;
    };
    // A single decimal digit counts as tenths, so "1234.5" gives 123450. The negative limit
    // reaches one hundredth further than the positive one: ...58.08 is accepted with a minus and
    // refused without it.
    const std::vector<Case> cases = {
        {"1234.5", 123450},
        {" -12.34 ", -1234},
        {"0", 0},
        {"-0", 0},
        {"100", 10000},
        {"7.05", 705},
        {"92233720368547758.07", INT64_MAX},
        {"-92233720368547758.08", INT64_MIN},
        // refusals
        {"12,50", std::nullopt},
        {"1.234", std::nullopt},
        {"12a", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"+1", std::nullopt},
        {"1 234", std::nullopt},
        {"92233720368547758.08", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = Money::parse(c.text);
        // An assertion that ends the test, because the optional values are read below only if both
        // sides agree on having one.
        ASSERT_EQ(m.has_value(), c.hundredths.has_value());
        if (m) {
            EXPECT_EQ(m->hundredths(), *c.hundredths);
        }
    }
    // The same refusal as parse gives for this text, but reported as an exception instead of an
    // empty result.
    EXPECT_THROW(Money::from_text("12,50"), platform::MoneyFormatError);
}

// The form for people: comma or point, and groups of three digits parted by a blank or a no-break
// space.
TEST(Money, TypedFormParses)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> hundredths;
    };
    // The literals are split after \xA0 because a hex escape takes in every hex digit that
    // follows, here the digits of 234. "1 23,50" fails on a group of two digits, "1234 567" on a
    // first group of four.
    const std::vector<Case> cases = {
        {"1 234,50", 123450},
        {"1234.5", 123450},
        {"1\xC2\xA0" "234,50", 123450},
        {"-1 234 567,8", -123456780},
        {" 12,5 ", 1250},
        {"12,50", 1250},
        {"1 23,50", std::nullopt},
        {"1234 567", std::nullopt},
        {"12,505", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto m = Money::parse_typed(c.text);
        ASSERT_EQ(m.has_value(), c.hundredths.has_value());
        if (m) {
            EXPECT_EQ(m->hundredths(), *c.hundredths);
        }
    }
}

TEST(Money, TextForms)
{
    struct Case {
        std::int64_t hundredths;
        const char* shortest;
        const char* two;
        const char* display;
    };
    // -1 checks that the sign survives when the whole part is 0. INT64_MIN has no positive
    // counterpart in 64 bits, so its text can't come from plain negation.
    const std::vector<Case> cases = {
        {123450, "1234.5", "1234.50", "1\xC2\xA0" "234,50"},
        {-700, "-7", "-7.00", "-7,00"},
        {0, "0", "0.00", "0,00"},
        {10000, "100", "100.00", "100,00"},
        {-1234, "-12.34", "-12.34", "-12,34"},
        {-1, "-0.01", "-0.01", "-0,01"},
        {123456789012, "1234567890.12", "1234567890.12", "1\xC2\xA0" "234\xC2\xA0" "567\xC2\xA0" "890,12"},
        {INT64_MIN, "-92233720368547758.08", "-92233720368547758.08",
         "-92\xC2\xA0" "233\xC2\xA0" "720\xC2\xA0" "368\xC2\xA0" "547\xC2\xA0" "758,08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortest);
        const Money m = H(c.hundredths);
        EXPECT_EQ(m.shortest(), c.shortest);
        EXPECT_EQ(m.two_decimals(), c.two);
        EXPECT_EQ(m.display(), c.display);
        // Every form reads back.
        EXPECT_EQ(Money::parse(m.shortest()), m);
        EXPECT_EQ(Money::parse(m.two_decimals()), m);
        // The display form needs parse_typed, since parse refuses the comma.
        EXPECT_EQ(Money::parse_typed(m.display()), m);
    }
}

TEST(Money, ExactSumsAndOverflow)
{
    // Starts from zero. Ten times 0.10 in binary floating point gives slightly less than 1;
    // hundredths give exactly 100.
    Money total;
    for (int i = 0; i < 10; ++i)
        total += *Money::parse("0.10");
    EXPECT_EQ(total, H(100));
    EXPECT_EQ(total.shortest(), "1");
    EXPECT_EQ(Money::sum({H(10), H(10), H(10)}), H(30));

    EXPECT_THROW(Money::max() + H(1), platform::MoneyOverflow);
    EXPECT_THROW(Money::min() - H(1), platform::MoneyOverflow);
    // The lowest value is one hundredth larger in size than the highest, so its negation doesn't
    // fit.
    EXPECT_THROW(-Money::min(), platform::MoneyOverflow);
    EXPECT_THROW(Money::sum({Money::max(), H(1)}), platform::MoneyOverflow);
    EXPECT_THROW(Money::max().times(2), platform::MoneyOverflow);
    Money m = Money::max();
    EXPECT_THROW(m += H(1), platform::MoneyOverflow);
    // The failed += must leave the old amount in place.
    EXPECT_EQ(m, Money::max());
    EXPECT_EQ(H(-5) - H(5), H(-10));
    EXPECT_EQ(-H(5), H(-5));
    EXPECT_LT(H(-1), H(0));
    EXPECT_EQ(H(1234).times(3), H(3702));
}

TEST(Money, ScaledStorage)
{
    // NUMERIC(p,2) of any storage arrives at scale -2; other scales are converted exactly.
    EXPECT_EQ(Money::from_scaled(2147483647, -2), H(2147483647));
    EXPECT_EQ(Money::from_scaled(-32768, -2), H(-32768));
    // The scale is a power of ten: 12 at scale 0 is 12.00, or 1200 hundredths.
    EXPECT_EQ(Money::from_scaled(12, 0), H(1200));
    EXPECT_EQ(Money::from_scaled(12340, -3), H(1234));
    // 12.345 has no exact form in hundredths, so it is refused and not rounded; 12.340 above loses
    // nothing.
    EXPECT_THROW(Money::from_scaled(12345, -3), platform::MoneyFormatError);
    // The number fits 64 bits, but multiplied by 100 it no longer does.
    EXPECT_THROW(Money::from_scaled(INT64_MAX, 0), platform::MoneyOverflow);
    EXPECT_EQ(H(1234).to_scaled(-3), 12340);
    EXPECT_EQ(H(1200).to_scaled(0), 12);
    // The way back is as strict: 12.34 can't become a whole number without loss.
    EXPECT_THROW(H(1234).to_scaled(0), platform::MoneyFormatError);

    // Precision counts all digits, the two decimals included: eleven nines fit 11, and one
    // hundredth more needs 12.
    EXPECT_TRUE(H(99999999999).fits_precision(11));     // 999999999.99 in DECIMAL(11,2)
    EXPECT_FALSE(H(100000000000).fits_precision(11));
    EXPECT_TRUE(H(-999999999).fits_precision(9));       // -9999999.99 in DECIMAL(9,2)
    EXPECT_FALSE(H(-1000000000).fits_precision(9));
    EXPECT_TRUE(Money::min().fits_precision(19));
}

TEST(Money, ExplicitFloatingValue)
{
    EXPECT_EQ(H(123450).to_long_double(), 1234.5L);
    EXPECT_EQ(H(-1).to_long_double(), -0.01L);
    EXPECT_EQ(H(123450).whole(), 1234);
    // Both parts round toward zero and carry the sign: -12 * 100 + -34 = -1234.
    EXPECT_EQ(H(-1234).whole(), -12);
    EXPECT_EQ(H(-1234).cents(), -34);
    // No implicit conversions either way.
    static_assert(!std::is_convertible_v<Money, double>);
    // is_convertible looks at implicit conversion only, so a mix of the types by accident fails to
    // compile while named conversions stay possible.
    static_assert(!std::is_convertible_v<double, Money>);
    static_assert(!std::is_convertible_v<Money, long double>);
    static_assert(!std::is_convertible_v<std::int64_t, Money>);
}

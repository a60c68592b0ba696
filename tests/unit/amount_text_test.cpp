/*
 * Two formatters turn the same double into text with two decimals, and the tests pin down where
 * their results differ: rounding just under a half cent, the sign of amounts that vanish, the
 * switch to exponent form, and NaN. One table drives both through the same values; separate tests
 * cover the length limit and the caller's separator. The last test checks the seventeen-digit
 * expansion, whose digits explain the rounding rows.
 */
#include "console/amount_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/seventeen_digits.hpp"

namespace {

using console::amount_fixed_text;
using console::amount_pattern_text;

// Both expected texts are for "." as the separator.
struct Row {
  double value;
  const char* pattern;
  const char* fixed;
};

constexpr double inf = std::numeric_limits<double>::infinity();
// Not zero, yet far below a cent: its negative gives "-0.00" in the pattern text while -0.0 gives
// "0.00", so the sign bit alone does not bring the minus.
constexpr double smallest_subnormal = std::numeric_limits<double>::denorm_min();

const Row rows[] = {
    // Ordinary amounts: both variants agree.
    {0.0, "0.00", "0.00"},
    {0.5, "0.50", "0.50"},
    {1.125, "1.13", "1.13"},
    {126.25, "126.25", "126.25"},
    {2.5, "2.50", "2.50"},
    {-1.5, "-1.50", "-1.50"},
    {0.995, "1.00", "1.00"},
    {99.995, "100.00", "100.00"},
    {1234567.891, "1234567.89", "1234567.89"},  // no grouping
    {0.125, "0.13", "0.13"},                    // the binary value is exactly a half
    {0.001, "0.00", "0.00"},
    {0.0049999, "0.00", "0.00"},
    // Just below a stored half cent.
    {0.045, "0.04", "0.05"},
    {0.285, "0.28", "0.29"},
    {1.255, "1.25", "1.26"},
    {9.995, "9.99", "10.00"},
    {-1.255, "-1.25", "-1.26"},
    // Whatever the last digit, an 8 or 9 second-to-last: 0.034999999999999989
    // and 0.034999999999999983 round up, 0.034999999999999976 does not.
    {0.03499999999999999, "0.03", "0.04"},
    {0.03499999999999998, "0.03", "0.04"},
    {0.034999999999999976, "0.03", "0.03"},
    {0.044, "0.04", "0.04"},  // a 4 with no nines after it
    {0.0449, "0.04", "0.04"},
    {1.2549, "1.25", "1.25"},
    // Negative amounts that round to zero.
    {-0.001, "-0.00", "0.00"},
    {-0.004, "-0.00", "0.00"},
    {-0.005, "-0.01", "-0.01"},
    {-0.0, "0.00", "0.00"},
    {-smallest_subnormal, "-0.00", "0.00"},
    {smallest_subnormal, "0.00", "0.00"},
    // Large magnitudes.
    {99999999999999984.0, "99999999999999984.00", "99999999999999984.00"},
    {1e16, "10000000000000000.00", "10000000000000000.00"},
    {1e17, "1E17", "100000000000000000.00"},
    {-1e17, "-1E17", "-100000000000000000.00"},
    {1.5e20, "1.5E20", "150000000000000000000.00"},
    {123456789012345678901.0, "1.23456789012346E20", "123456789012345680000.00"},
    {9.99999999999999e20, "9.99999999999999E20", "999999999999998950000.00"},
    {9.999999999999999e20, "1E21", "999999999999999870000.00"},
    {1e300, "1E300", "1.0E+300"},
    {-1e300, "-1E300", "-1.0E+300"},
    {1.96e300, "1.96E300", "2.0E+300"},
    {std::numeric_limits<double>::max(), "1.79769313486232E308", "1.8E+308"},
    // Specials.
    {inf, "+Inf", "+Inf"},
    {-inf, "-Inf", "-Inf"},
};

TEST(AmountText, BothVariantsOverTheExampleRows) {
  for (const Row& r : rows) {
    // A failure prints the value with six significant digits, so 0.03499999999999999 and its
    // neighbours all show as 0.035; the two texts tell the rows apart.
    EXPECT_EQ(amount_pattern_text(r.value, ".").view(), r.pattern) << "value " << r.value;
    EXPECT_EQ(amount_fixed_text(r.value, ".").view(), r.fixed) << "value " << r.value;
  }
}

TEST(AmountText, FixedStaysPlainUpTo252IntegerDigits) {
  const double within = 9e251;  // 252 integer digits
  const double beyond = 1e252;  // 253
  // 252 digits, the separator and two decimals make 255 characters.
  EXPECT_EQ(amount_fixed_text(within, ".").view().size(), 255u);
  EXPECT_EQ(amount_fixed_text(within, ".").view().substr(0, 17), "89999999999999997");
  EXPECT_EQ(amount_fixed_text(beyond, ".").view(), "1.0E+252");
  // A negative value has one integer digit less.
  EXPECT_EQ(amount_fixed_text(-9e250, ".").view().size(), 255u);
  // 1e251 has 252 integer digits; the minus sign brings it to 253 characters before the separator,
  // as many as 1e252 has, so it too takes the exponent form.
  EXPECT_EQ(amount_fixed_text(-1e251, ".").view(), "-1.0E+251");
}

TEST(AmountText, SeparatorComesFromTheCaller) {
  EXPECT_EQ(amount_pattern_text(0.5, ",").view(), "0,50");
  EXPECT_EQ(amount_fixed_text(0.5, ",").view(), "0,50");
  EXPECT_EQ(amount_pattern_text(-0.001, ",").view(), "-0,00");
  EXPECT_EQ(amount_fixed_text(-0.001, ",").view(), "0,00");
  // The separator also replaces the point inside an exponent form, not just the one before the
  // cents.
  EXPECT_EQ(amount_pattern_text(1.5e20, ",").view(), "1,5E20");
  EXPECT_EQ(amount_fixed_text(1e300, ",").view(), "1,0E+300");
  EXPECT_EQ(amount_fixed_text(1234567.5, ",").view(), "1234567,50");
}

TEST(AmountText, NanIsShownByTheFixedFormatOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(amount_fixed_text(nan, ".").view(), "Nan");
  // The sign of a NaN is not shown.
  EXPECT_EQ(amount_fixed_text(-nan, ".").view(), "Nan");
  // Here the invalid operation does not trap: the pattern gives no text.
  EXPECT_EQ(amount_pattern_text(nan, ".").view(), "");
}

// The value is 0.d times ten to the power of point: 0.045 has digits 44999... and point -1, so
// 0.44999... / 10.
TEST(SeventeenDigits, DigitsAndPoint) {
  const auto x = console::seventeen_digits(1.255);
  EXPECT_EQ(std::string(x.d.data(), 17), "12549999999999999");
  EXPECT_EQ(x.point, 1);
  const auto y = console::seventeen_digits(0.045);
  EXPECT_EQ(std::string(y.d.data(), 17), "44999999999999998");
  EXPECT_EQ(y.point, -1);
  // The digits end in 89: with an 8 second to last, the fixed format rounds this value up to 0.04.
  const auto eight = console::seventeen_digits(0.03499999999999999);
  EXPECT_EQ(std::string(eight.d.data(), 17), "34999999999999989");
  EXPECT_EQ(eight.point, -1);
  const auto z = console::seventeen_digits(1e300);
  EXPECT_EQ(std::string(z.d.data(), 17), "10000000000000001");
  // 301 is also the number of integer digits in 1e300.
  EXPECT_EQ(z.point, 301);
}

}  // namespace

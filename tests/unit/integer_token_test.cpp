/*
 * Checks the integer parser against a table of tokens, each paired with its 64-bit value or with
 * nothing when it must be refused, then checks the separate step that narrows such a value to 32
 * bits. The parser refuses what does not fit in 64 bits, whereas the narrowing never refuses and
 * simply wraps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "console/token_syntax.hpp"

namespace {

struct Case {
  const char* token;
  std::optional<std::int64_t> value;
};

constexpr std::int64_t int64_min = INT64_MIN;

// Decimal range is judged with the sign: 9223372036854775808 is refused, yet the same digits after
// a minus are the lowest value. Prefixed digits fill 64 bits first and are negated afterwards:
// $FFFFFFFFFFFFFFFF is -1, so its negative is 1, and $8000000000000000 negated wraps to itself.
// Leading zeros do not count towards the range.
const Case cases[] = {
    {"0", 0},
    {"007", 7},
    {"+12", 12},
    {"-5", -5},
    {"-0", 0},
    {"$1F", 31},
    {"x1F", 31},
    {"X1f", 31},
    {"0x1F", 31},
    {"0X1F", 31},
    {"-$1F", -31},
    {"+0x10", 16},
    {"%101", 5},
    {"&17", 15},
    {"00000000000000000000000000000000000042", 42},
    // Decimal range boundaries.
    {"9223372036854775807", INT64_MAX},
    {"9223372036854775808", std::nullopt},
    {"-9223372036854775808", int64_min},
    {"-9223372036854775809", std::nullopt},
    {"99999999999999999999", std::nullopt},
    // A prefixed token is a 64-bit pattern; the sign applies to the pattern.
    {"$FFFFFFFFFFFFFFFF", -1},
    {"-$FFFFFFFFFFFFFFFF", 1},
    {"$8000000000000000", int64_min},
    {"-$8000000000000000", int64_min},
    {"$10000000000000000", std::nullopt},
    {"%1111111111111111111111111111111111111111111111111111111111111111", -1},
    {"%11111111111111111111111111111111111111111111111111111111111111111", std::nullopt},
    {"&1777777777777777777777", -1},
    {"&2000000000000000000000", std::nullopt},
    // Refused shapes.
    {"", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"x", std::nullopt},
    {"%", std::nullopt},
    {"+-1", std::nullopt},
    {"--1", std::nullopt},
    {"$-1", std::nullopt},
    {"$+1", std::nullopt},
    {"1.5", std::nullopt},
    {"1,5", std::nullopt},
    {"12abc", std::nullopt},
    {"1e3", std::nullopt},
    {"1_000", std::nullopt},
    {"%2", std::nullopt},
    {"&8", std::nullopt},
    {"$G", std::nullopt},
    {"0x0x1", std::nullopt},
    {"$$1", std::nullopt},
    {"1-", std::nullopt},
    {"0b101", std::nullopt},
};

TEST(IntegerToken, AcceptsEachPrefixAndRefusesEverythingElse) {
  for (const Case& c : cases) {
    EXPECT_EQ(console::parse_integer_token(c.token), c.value) << "token: \"" << c.token << '"';
  }
}

// Only the low half survives, read as signed: 2147483648 is 0x80000000, hence INT32_MIN, and
// -2147483649 ends in 0x7FFFFFFF, hence INT32_MAX.
TEST(IntegerToken, LowThirtyTwoBitsWrap) {
  EXPECT_EQ(console::low_32_bits(2147483648LL), INT32_MIN);
  EXPECT_EQ(console::low_32_bits(4294967296LL + 31), 31);
  EXPECT_EQ(console::low_32_bits(-1), -1);
  EXPECT_EQ(console::low_32_bits(4294967295LL), -1);
  EXPECT_EQ(console::low_32_bits(INT64_MIN), 0);
  EXPECT_EQ(console::low_32_bits(-2147483649LL), INT32_MAX);
}

}  // namespace

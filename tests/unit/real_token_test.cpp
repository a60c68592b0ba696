/*
 * Checks console::parse_real_token from three sides: a table of tokens with exact expected bit
 * patterns, lists of NaN spellings and of refused shapes, and corpus files read from the directory
 * FARES_REAL_ENTRY_CORPUS. Outside the NaN cases, results are compared as 64-bit patterns through
 * bits_of, so a wrong sign of zero or an error in the last bit fails a test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "console/token_syntax.hpp"

namespace {

// Comparing patterns instead of doubles keeps 0.0 and -0.0 apart, which == would treat as equal.
std::uint64_t bits_of(double v) {
  return std::bit_cast<std::uint64_t>(v);
}

struct Case {
  const char* token;
  std::uint64_t bits;  // expected bit pattern
};

// The patterns are IEEE 754 binary64. For 12.5 = 1.1001b x 2^3 the exponent field is 1023 + 3 =
// 0x402 and the fraction starts with 1001b = 9, giving 0x4029 followed by zeros. Overflow is
// expected to give a signed infinity and underflow a signed zero; neither is a refusal.
const Case accepted[] = {
    {"12.5", 0x4029000000000000},
    {".5", 0x3FE0000000000000},
    {"5.", 0x4014000000000000},
    {"+5.", 0x4014000000000000},
    {"-.5", 0xBFE0000000000000},
    {"0", 0x0000000000000000},
    {"-0", 0x8000000000000000},
    {"-0.0e10", 0x8000000000000000},
    {"1E3", 0x408F400000000000},
    {"1e+3", 0x408F400000000000},
    {"1e-1", 0x3FB999999999999A},
    {"0.1", 0x3FB999999999999A},
    {"1e400", 0x7FF0000000000000},
    {"-1e400", 0xFFF0000000000000},
    {"1e99999999999999999999", 0x7FF0000000000000},
    {"1e-400", 0x0000000000000000},
    {"-1e-400", 0x8000000000000000},
    {"1e-99999999999999999999", 0x0000000000000000},
    {"4.9e-324", 0x0000000000000001},
    {"2.4703282292062328e-324", 0x0000000000000001},  // just above half the smallest subnormal
    {"2.4703282292062327e-324", 0x0000000000000000},  // just below: rounds to zero
    {"-2.4703282292062327e-324", 0x8000000000000000},
    {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
    {"1.7976931348623159e308", 0x7FF0000000000000},  // past the last rounding boundary
    {"Inf", 0x7FF0000000000000},
    {"iNF", 0x7FF0000000000000},
    {"-inf", 0xFFF0000000000000},
    {"+INF", 0x7FF0000000000000},
};

TEST(RealToken, AcceptedTokensGiveTheNearestDouble) {
  for (const Case& c : accepted) {
    const auto value = console::parse_real_token(c.token);
    // Must be fatal: the next check dereferences value, which is undefined for an empty optional.
    ASSERT_TRUE(value.has_value()) << "token: " << c.token;
    EXPECT_EQ(bits_of(*value), c.bits)
        << "token: " << c.token << std::hex << " got " << bits_of(*value);
  }
}

TEST(RealToken, NanInAnyCaseIsQuiet) {
  for (const char* token : {"Nan", "nan", "NAN", "nAn", "+nan", "-NaN"}) {
    const auto value = console::parse_real_token(token);
    ASSERT_TRUE(value.has_value()) << token;
    EXPECT_TRUE(std::isnan(*value)) << token;
    // Bit 51, the top fraction bit, marks a quiet NaN.
    EXPECT_NE(bits_of(*value) & 0x0008000000000000, 0u) << token << " is not quiet";
  }
}

TEST(RealToken, RefusedShapes) {
  for (const char* token :
       {"",     "+",     "-",     "12,5",  "Infinity", "infinity", "inff",   "in", "na", "nan(1)",
        "0x10", "0X1p3", "1e",    "1E",    "1e+",      "1e-",      ".",      "-.", "+.", "e5",
        ".e5",  "-e5",   "1.5.2", "1e5.0", "1e5e5",    "++1",      "+-1",    "5 ", " 5", "1d5",
        "1f",   "$1",    "1_000", "١",     "--Inf",    "Inf.",     "1.0E+3x"}) {
    EXPECT_FALSE(console::parse_real_token(token).has_value()) << '"' << token << '"';
  }
}

TEST(RealToken, ThreeHundredZerosReadAsZeroUpToTheCut) {
  const std::string zeros(300, '0');
  EXPECT_EQ(bits_of(console::parse_real_token(zeros).value()), 0u);
  // The 1 stands at decimal place 251, so the value is 10^-251 x 10^252 = 10. A reader that
  // dropped the digits after the long run of zeros would return 0.
  EXPECT_EQ(bits_of(console::parse_real_token("0." + std::string(250, '0') + "1e252").value()),
            bits_of(10.0));
}

// Every line of the corpus: 16 hex digits, a space, the decimal string.
void check_corpus_file(const std::string& path, bool nan_file) {
  // A failed open ends only this call, so the caller still goes on to the remaining files.
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot open " << path;
  std::string line;
  std::size_t count = 0, failures = 0;
  while (std::getline(in, line)) {
    ++count;
    // In the NaN file this value serves only the failure message; there the test is isnan plus a
    // sign that matches a leading '-'.
    const std::uint64_t expected = std::stoull(line.substr(0, 16), nullptr, 16);
    const std::string token = line.substr(17);
    const auto value = console::parse_real_token(token);
    if (!value.has_value()) {
      ADD_FAILURE() << path << ": refused " << token;
    } else if (nan_file ? !std::isnan(*value) || std::signbit(*value) != (token[0] == '-')
                        : bits_of(*value) != expected) {
      ADD_FAILURE() << path << ": " << token << std::hex << " expected " << expected << " got "
                    << bits_of(*value);
    } else {
      continue;
    }
    // Matching lines never get here because of the continue. The 21st failure ends the file, which
    // keeps the log short.
    if (++failures > 20) return;
  }
  // Without this an empty file would pass unnoticed.
  EXPECT_GT(count, 0u) << path;
}

TEST(RealToken, MatchesTheVerifiedCorpusBitForBit) {
  const std::string dir = FARES_REAL_ENTRY_CORPUS;
  for (const char* name : {"binary16-exact.txt", "conformance-operands.txt", "edges.txt",
                           "exponent-extremes.txt", "library-literals.txt", "long-expansions.txt",
                           "near-halfway.txt", "seventeen-digit.txt", "shortest-round-trip.txt"}) {
    check_corpus_file(dir + "/" + name, false);
  }
  check_corpus_file(dir + "/nan.txt", true);
}

}  // namespace

// Number tokens as a person types them at a prompt. Pure functions: no I/O, no
// locale, no floating-point exception raised for any input.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

// Integer token: optional sign, optional base prefix, one or more digits.
//   "007" -> 7      "+12" -> 12      "-5" -> -5
//   "$1F", "x1F", "X1F", "0x1F", "0X1F" -> 31     "%101" -> 5     "&17" -> 15
//   "-9223372036854775808" -> INT64_MIN   "9223372036854775808" -> refused
//   "$FFFFFFFFFFFFFFFF" -> -1 (a 64-bit pattern)  "-$FFFFFFFFFFFFFFFF" -> 1
//   refused: "", "-", "$", "0x", "+-1", "$-1", "1.5", "12abc", "1e3", "1_000", "%2", "&8"
std::optional<std::int64_t> parse_integer_token(std::string_view token);

// The 32-bit entry keeps the low 32 bits: 2^31 -> -2^31, 2^32 + 31 -> 31.
constexpr std::int32_t low_32_bits(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Real token: optional sign, then a decimal mantissa with optional exponent, or
// "Inf" / "Nan" in any letter case. The value is the nearest double (ties to
// even); beyond the range it is a signed infinity, below it a subnormal or a
// signed zero.
//   "12.5" -> 12.5   ".5" -> 0.5   "5." -> 5   "-0" -> -0.0   "1E3" -> 1000
//   "1e400" -> +inf  "-1e400" -> -inf  "1e-400" -> +0.0  "-1e-400" -> -0.0
//   "4.9e-324" -> smallest subnormal   "iNf" -> +inf   "-nan" -> a quiet NaN
//   refused: "", "12,5", "Infinity", "0x10", "1e", "1e+", ".", "-.", "e5", ".e5",
//            "1.5.2", "1e5.0", "++1", "5 ", "1d5"
std::optional<double> parse_real_token(std::string_view token);

}  // namespace console

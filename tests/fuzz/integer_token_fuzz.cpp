// Integer tokens, differential against a plainly written reference over the
// whole 64-bit range and every prefix.
#include <cstdint>
#include <optional>
#include <string>

#include "check.hpp"
#include "console/token_syntax.hpp"

namespace {

// 128 bits leave room to go one digit past the 64-bit range and see the excess before anything
// wraps.
__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

// Reads the sign, then the base prefix, then digits to the end of the token; the range is judged
// last because it depends on both the base and the sign.
std::optional<std::int64_t> reference(const std::string& t) {
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  int base = 10;
  // The index is at most the token's size here, which compare accepts, so an empty rest simply
  // does not match.
  if (t.compare(i, 2, "0x") == 0 || t.compare(i, 2, "0X") == 0) {
    base = 16, i += 2;
  } else if (i < t.size() && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
    base = 16, ++i;
  } else if (i < t.size() && t[i] == '%') {
    base = 2, ++i;
  } else if (i < t.size() && t[i] == '&') {
    base = 8, ++i;
  }
  // A sign or prefix with no digit after it, such as "-" or "$", is refused here.
  if (i == t.size()) return std::nullopt;
  u128 value = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : 99;
    // 99 is above each base, so one test refuses both foreign characters and digits too large for
    // the base, such as 8 after "&".
    if (d >= base) return std::nullopt;
    value = value * base + d;
    if (value > (static_cast<u128>(1) << 64)) return std::nullopt;  // stays bounded
  }
  if (base == 10) {
    // A negative value may reach 2^63, a positive one only 2^63 - 1. The negation is done in 128
    // bits because 2^63 itself has no signed 64-bit form.
    const u128 limit = (static_cast<u128>(1) << 63) - (negative ? 0 : 1);
    if (value > limit) return std::nullopt;
    return negative ? static_cast<std::int64_t>(-static_cast<i128>(value))
                    : static_cast<std::int64_t>(value);
  }
  if (value > UINT64_MAX) return std::nullopt;
  const std::uint64_t pattern = static_cast<std::uint64_t>(value);
  return static_cast<std::int64_t>(negative ? 0 - pattern : pattern);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 255) return 0;
  const std::string token(reinterpret_cast<const char*>(data), size);
  const auto got = console::parse_integer_token(token);
  const auto want = reference(token);
  // A refused token prints as 0, so the has_value flags are needed to tell it from a real zero.
  FUZZ_CHECK(got == want, "token [%s] got %lld (%d) want %lld (%d)", token.c_str(),
             static_cast<long long>(got.value_or(0)), got.has_value(),
             static_cast<long long>(want.value_or(0)), want.has_value());
  return 0;
}

#include <bit>

#include "console/token_syntax.hpp"

namespace console {
namespace {

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Reads the base prefix at `i`, if any, and moves past it.
unsigned read_base(std::string_view t, std::size_t& i) {
  if (i >= t.size()) return 10;
  switch (t[i]) {
    case '$':
    case 'x':
    case 'X':
      ++i;
      return 16;
    case '%':
      ++i;
      return 2;
    case '&':
      ++i;
      return 8;
    case '0':
      if (i + 1 < t.size() && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        i += 2;
        return 16;
      }
      return 10;
    default:
      return 10;
  }
}

}  // namespace

std::optional<std::int64_t> parse_integer_token(std::string_view t) {
  std::size_t i = 0;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const unsigned base = read_base(t, i);
  if (i == t.size()) return std::nullopt;

  // A decimal token must fit the signed 64-bit range; a prefixed one is a
  // 64-bit pattern and may use all 64 bits.
  const std::uint64_t limit = base != 10 ? UINT64_MAX
                              : negative ? std::uint64_t{1} << 63
                                         : (std::uint64_t{1} << 63) - 1;
  // Checked before each multiply, so the accumulator never wraps.
  const std::uint64_t last_quotient = limit / base;
  const unsigned last_digit = static_cast<unsigned>(limit % base);
  std::uint64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    const unsigned d = static_cast<unsigned>(digit_value(t[i]));
    if (d >= base) return std::nullopt;
    if (magnitude > last_quotient || (magnitude == last_quotient && d > last_digit)) {
      return std::nullopt;
    }
    magnitude = magnitude * base + d;
  }
  const std::uint64_t pattern = negative ? 0 - magnitude : magnitude;
  return std::bit_cast<std::int64_t>(pattern);
}

}  // namespace console

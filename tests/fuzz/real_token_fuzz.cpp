// Real tokens, differential: acceptance against a plainly written grammar, and
// every accepted value against strtod in the C locale, bit for bit.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "check.hpp"
#include "console/token_syntax.hpp"

namespace {

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// True when the rest of the token is exactly the three letters. Setting bit 0x20 turns an ASCII
// capital into its small letter; the index must not exceed the size, or the subtraction would
// wrap.
bool word(const std::string& t, std::size_t i, const char* lower) {
  if (t.size() - i != 3) return false;
  for (int k = 0; k < 3; ++k) {
    if ((t[i + k] | 0x20) != lower[k]) return false;
  }
  return true;
}

// [+-]? ( digits ("." digits*)? | "." digits ) ([eE] [+-]? digits)?  |  [+-]? inf | [+-]? nan
bool grammar_accepts(const std::string& t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (word(t, i, "inf") || word(t, i, "nan")) return true;
  // Counts digits on both sides of the point together, so "5." and ".5" pass with one digit and
  // "." fails with none.
  std::size_t digits = 0;
  while (i < t.size() && digit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && digit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < t.size() && digit(t[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  // Anything left over refuses the token: "1.5.2" stops at its second point.
  return i == t.size();
}

// Comparing bits tells -0.0 from 0.0, which == would take as equal.
std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 255) return 0;
  const std::string token(reinterpret_cast<const char*>(data), size);
  const auto value = console::parse_real_token(token);
  FUZZ_CHECK(value.has_value() == grammar_accepts(token), "token [%s] accepted=%d", token.c_str(),
             value.has_value());
  // Refused tokens stop here, since strtod would still read 12 out of "12abc". It also ends at a
  // NUL character, so a token holding one has no usable reference.
  if (!value || std::memchr(token.data(), '\0', token.size()) != nullptr) return 0;
  const double reference = std::strtod(token.c_str(), nullptr);  // the C locale: "." only
  // NaNs can differ in sign and payload, so only being a NaN is compared.
  if (std::isnan(reference)) {
    FUZZ_CHECK(std::isnan(*value), "token [%s]", token.c_str());
    return 0;
  }
  FUZZ_CHECK(bits(*value) == bits(reference), "token [%s] got %a expected %a", token.c_str(),
             *value, reference);
  return 0;
}

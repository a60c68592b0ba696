#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

#include "console/token_syntax.hpp"

namespace console {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool equals_ignoring_case(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] + 32) : text[i];
    if (c != lower_word[i]) return false;
  }
  return true;
}

// Shape of a decimal number once the syntax has been checked.
struct DecimalShape {
  int lead_exponent;  // decimal exponent of the first non-zero mantissa digit, saturated
  bool all_zero;
};

std::size_t skip_digits(std::string_view t, std::size_t i) {
  while (i < t.size() && is_digit(t[i])) ++i;
  return i;
}

// digits [ "." digits ] [ ("e"|"E") [sign] digits ], at least one mantissa digit.
std::optional<DecimalShape> check_decimal(std::string_view t) {
  const std::size_t int_end = skip_digits(t, 0);
  std::size_t i = int_end;
  std::size_t frac_begin = i, frac_end = i;
  if (i < t.size() && t[i] == '.') {
    frac_begin = i + 1;
    frac_end = i = skip_digits(t, frac_begin);
  }
  if (int_end == 0 && frac_end == frac_begin) return std::nullopt;

  long long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    const bool exp_negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t exp_begin = i;
    for (; i < t.size() && is_digit(t[i]); ++i) {
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
    }
    if (i == exp_begin) return std::nullopt;
    if (exp_negative) exponent = -exponent;
  }
  if (i != t.size()) return std::nullopt;

  DecimalShape shape{0, true};
  for (std::size_t k = 0; k < frac_end; ++k) {
    if (k == int_end) continue;  // the point
    if (t[k] != '0') {
      const long long position = k < int_end ? static_cast<long long>(int_end - k - 1)
                                             : -static_cast<long long>(k - int_end);
      shape = {static_cast<int>(position + exponent), false};
      break;
    }
  }
  return shape;
}

double with_sign(double magnitude, bool negative) {
  return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<double> parse_real_token(std::string_view t) {
  const bool negative = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);

  if (equals_ignoring_case(t, "inf")) {
    return with_sign(std::numeric_limits<double>::infinity(), negative);
  }
  if (equals_ignoring_case(t, "nan")) {
    return with_sign(std::numeric_limits<double>::quiet_NaN(), negative);
  }
  const std::optional<DecimalShape> shape = check_decimal(t);
  if (!shape) return std::nullopt;

  // The syntax is ours; from_chars only turns the checked text into the nearest
  // double. It reports a result beyond either end of the range without a value,
  // so infinity or zero is decided from the decimal exponent.
  double magnitude = 0.0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), magnitude);
  if (error == std::errc::result_out_of_range) {
    magnitude = shape->lead_exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc{} || end != t.data() + t.size()) {
    return std::nullopt;
  }
  return with_sign(magnitude, negative);
}

}  // namespace console

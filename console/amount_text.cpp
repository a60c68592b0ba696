#include "console/amount_text.hpp"

#include <bit>
#include <cstdint>

namespace console {
namespace {

enum class Rounding { pattern, fixed };

// Whether the digits from index `first` on, dropped, raise the kept ones by one.
// Half away from zero; the fixed variant also rounds up a 4 followed by nines up
// to the third-to-last digit and an 8 or 9 second-to-last: a half typed by the
// person but stored just below it.
bool rounds_up(const SeventeenDigits& x, int first, Rounding rounding) {
  if (first < 0 || first >= 17) return false;  // the dropped digits are zeros
  const char lead = x.d[first];
  if (lead >= '5') return true;
  if (rounding != Rounding::fixed || lead != '4' || first + 1 > 14) return false;
  for (int i = first + 1; i <= 14; ++i) {
    if (x.d[i] != '9') return false;
  }
  return x.d[15] >= '8';
}

// Adds one unit at the last digit of `digits`; returns true when it carries out.
bool increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// The integer digits and two decimals of x, rounded at the second decimal.
// Returns the digits; the last two are the decimals.
std::string two_decimals(const SeventeenDigits& x, Rounding rounding) {
  const int high = x.point > 1 ? x.point - 1 : 0;  // weight of the first digit shown
  std::string digits(static_cast<std::size_t>(high + 3), '0');
  for (int i = 0; i < 17; ++i) {
    const int weight = x.point - 1 - i;
    if (weight >= -2 && weight <= high) digits[static_cast<std::size_t>(high - weight)] = x.d[i];
  }
  if (rounds_up(x, x.point + 2, rounding) && increment(digits)) digits.insert(0, 1, '1');
  return digits;
}

// The first `count` significant digits, rounded; `exponent` is the decimal
// exponent of the first one, raised when the rounding carries out.
std::string significant(const SeventeenDigits& x, int count, Rounding rounding, int& exponent) {
  std::string digits(x.d.data(), static_cast<std::size_t>(count));
  exponent = x.point - 1;
  if (rounds_up(x, count, rounding) && increment(digits)) {
    digits.insert(0, 1, '1');
    digits.pop_back();
    ++exponent;
  }
  return digits;
}

std::string layout(bool negative, const std::string& digits, std::string_view separator) {
  std::string text;
  text.reserve(digits.size() + 2 + separator.size());
  if (negative) text += '-';
  text.append(digits, 0, digits.size() - 2);
  text += separator;
  text.append(digits, digits.size() - 2, 2);
  return text;
}

bool all_zero(const std::string& digits) {
  return digits.find_first_not_of('0') == digits.npos;
}

struct Bits {
  bool sign;
  bool nan;
  bool infinite;
  double magnitude;
};

// Classified from the bit pattern: no comparison, so no exception for a NaN.
Bits classify(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t magnitude_bits = bits & ~(std::uint64_t{1} << 63);
  constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;
  return {(bits >> 63) != 0, magnitude_bits > infinity_bits, magnitude_bits == infinity_bits,
          std::bit_cast<double>(magnitude_bits)};
}

std::string exponent_text(int exponent, int min_digits) {
  std::string text = std::to_string(exponent);
  if (static_cast<int>(text.size()) < min_digits) {
    text.insert(0, static_cast<std::size_t>(min_digits) - text.size(), '0');
  }
  return text;
}

// From 1e17 on: 15 significant digits, trailing zeros and a bare separator
// dropped, "E" and the exponent: 1E17, 1.5E20.
std::string pattern_general(bool negative, const SeventeenDigits& x, std::string_view separator) {
  int exponent = 0;
  std::string digits = significant(x, 15, Rounding::pattern, exponent);
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string text = negative ? "-" : "";
  text += digits[0];
  if (digits.size() > 1) {
    text += separator;
    text.append(digits, 1);
  }
  return text + "E" + exponent_text(exponent, 1);
}

// Past 255 characters: "1.0E+300".
std::string fixed_exponent(bool negative, const SeventeenDigits& x, std::string_view separator) {
  int exponent = 0;
  const std::string digits = significant(x, 2, Rounding::fixed, exponent);
  std::string text = negative ? "-" : "";
  text += digits[0];
  text += separator;
  text += digits[1];
  return text + "E+" + exponent_text(exponent, 3);  // only from 1e251 on: always positive
}

// The ordered comparison with zero that the pattern starts with. The empty asm
// takes its result, so the compiler can neither drop it nor move it behind the
// NaN test: for a NaN it is what raises the invalid-operation exception.
bool below_zero(double value) {
  const bool below = value < 0.0;
  asm volatile("" : : "r"(below));
  return below;
}

constexpr int plain_limit = 17;  // integer digits below 1e17

}  // namespace

std::string amount_pattern_text(double value, std::string_view separator) {
  const bool negative = below_zero(value);
  const Bits bits = classify(value);
  if (bits.nan) return {};
  if (bits.infinite) return bits.sign ? "-Inf" : "+Inf";
  const SeventeenDigits x = seventeen_digits(bits.magnitude);
  if (x.point > plain_limit) return pattern_general(negative, x, separator);
  return layout(negative, two_decimals(x, Rounding::pattern), separator);
}

std::string amount_fixed_text(double value, std::string_view separator) {
  const Bits bits = classify(value);
  if (bits.nan) return "Nan";
  if (bits.infinite) return bits.sign ? "-Inf" : "+Inf";
  const SeventeenDigits x = seventeen_digits(bits.magnitude);
  // The text must fit in 255 characters: sign, integer digits, separator, two decimals.
  const int max_integer_digits = bits.sign ? 251 : 252;
  if (x.point > max_integer_digits) return fixed_exponent(bits.sign, x, separator);
  const std::string digits = two_decimals(x, Rounding::fixed);
  return layout(bits.sign && !all_zero(digits), digits, separator);
}

}  // namespace console

#include "console/amount_text.hpp"

#include <bit>
#include <cstdint>

#include "console/seventeen_digits.hpp"

namespace console {
namespace {

// Whether the digits from index `first` on, dropped, raise the kept ones by one.
// Half away from zero; the fixed variant also rounds up a 4 followed by nines up
// to the third-to-last digit and an 8 or 9 second-to-last: a half typed by the
// person but stored just below it.
bool rounds_up(const SeventeenDigits& x, int first, AmountVariant rounding) {
  if (first < 0 || first >= 17) return false;  // the dropped digits are zeros
  const char lead = x.d[first];
  if (lead >= '5') return true;
  if (rounding != AmountVariant::fixed || lead != '4' || first + 1 > 14) return false;
  for (int i = first + 1; i <= 14; ++i) {
    if (x.d[i] != '9') return false;
  }
  return x.d[15] >= '8';
}

// Decimal digits d[first..last), with room in front for the digit a carry
// out adds.
struct Digits {
  char d[260];
  int first = 1;
  int last = 1;
  int size() const { return last - first; }
  char operator[](int i) const { return d[first + i]; }
};

// Adds one unit at the last digit; a carry out becomes a new first digit 1.
// Returns true when it carries out.
bool increment(Digits& digits) {
  for (int i = digits.last - 1; i >= digits.first; --i) {
    if (digits.d[i] != '9') {
      ++digits.d[i];
      return false;
    }
    digits.d[i] = '0';
  }
  digits.d[--digits.first] = '1';
  return true;
}

// The integer digits and two decimals of x, rounded at the second decimal.
// Returns the digits; the last two are the decimals.
Digits two_decimals(const SeventeenDigits& x, AmountVariant rounding) {
  const int high = x.point > 1 ? x.point - 1 : 0;  // weight of the first digit shown
  Digits digits;
  digits.last = digits.first + high + 3;
  for (int i = digits.first; i < digits.last; ++i) digits.d[i] = '0';
  for (int i = 0; i < 17; ++i) {
    const int weight = x.point - 1 - i;
    if (weight >= -2 && weight <= high) digits.d[digits.first + high - weight] = x.d[i];
  }
  if (rounds_up(x, x.point + 2, rounding)) increment(digits);
  return digits;
}

// The first `count` significant digits, rounded; `exponent` is the decimal
// exponent of the first one, raised when the rounding carries out.
Digits significant(const SeventeenDigits& x, int count, AmountVariant rounding, int& exponent) {
  Digits digits;
  for (int i = 0; i < count; ++i) digits.d[digits.last++] = x.d[i];
  exponent = x.point - 1;
  if (rounds_up(x, count, rounding) && increment(digits)) {
    --digits.last;  // 9.99 became 10.0: still `count` digits
    ++exponent;
  }
  return digits;
}

void append_digits(AmountChars& text, const Digits& digits, int from, int to) {
  text.append({digits.d + digits.first + from, static_cast<std::size_t>(to - from)});
}

AmountChars layout(bool negative, const Digits& digits, std::string_view separator) {
  AmountChars text;
  if (negative) text.push_back('-');
  append_digits(text, digits, 0, digits.size() - 2);
  text.append(separator);
  append_digits(text, digits, digits.size() - 2, digits.size());
  return text;
}

bool all_zero(const Digits& digits) {
  for (int i = 0; i < digits.size(); ++i) {
    if (digits[i] != '0') return false;
  }
  return true;
}

// What a value is, read from its bit pattern: no comparison, so no
// exception for a NaN.
struct Classified {
  bool sign;
  bool nan;
  bool infinite;
  double magnitude;
};

Classified classify(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t magnitude_bits = bits & ~(std::uint64_t{1} << 63);
  constexpr std::uint64_t infinity_bits = 0x7FF0000000000000;
  return {(bits >> 63) != 0, magnitude_bits > infinity_bits, magnitude_bits == infinity_bits,
          std::bit_cast<double>(magnitude_bits)};
}

// From 1e17 on: 15 significant digits, trailing zeros and a bare separator
// dropped, "E" and the exponent: 1E17, 1.5E20.
AmountChars pattern_general(bool negative, const SeventeenDigits& x, std::string_view separator) {
  int exponent = 0;
  Digits digits = significant(x, 15, AmountVariant::pattern, exponent);
  while (digits.size() > 1 && digits[digits.size() - 1] == '0') --digits.last;
  AmountChars text;
  if (negative) text.push_back('-');
  text.push_back(digits[0]);
  if (digits.size() > 1) {
    text.append(separator);
    append_digits(text, digits, 1, digits.size());
  }
  text.push_back('E');
  text.append_decimal(exponent);
  return text;
}

// Past 255 characters: "1.0E+300".
AmountChars fixed_exponent(bool negative, const SeventeenDigits& x, std::string_view separator) {
  int exponent = 0;
  const Digits digits = significant(x, 2, AmountVariant::fixed, exponent);
  AmountChars text;
  if (negative) text.push_back('-');
  text.push_back(digits[0]);
  text.append(separator);
  text.push_back(digits[1]);
  text.append("E+");
  text.append_decimal(exponent, 3);  // only from 1e251 on: always positive
  return text;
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

// "+Inf" or "-Inf", or a text of its own.
AmountChars word(std::string_view text) {
  AmountChars chars;
  chars.append(text);
  return chars;
}

}  // namespace

AmountChars amount_pattern_text(double value, std::string_view separator) {
  const bool negative = below_zero(value);
  const Classified what = classify(value);
  if (what.nan) return {};
  if (what.infinite) return word(what.sign ? "-Inf" : "+Inf");
  const SeventeenDigits x = seventeen_digits(what.magnitude);
  if (x.point > plain_limit) return pattern_general(negative, x, separator);
  return layout(negative, two_decimals(x, AmountVariant::pattern), separator);
}

AmountChars amount_fixed_text(double value, std::string_view separator) {
  const Classified what = classify(value);
  if (what.nan) return word("Nan");
  if (what.infinite) return word(what.sign ? "-Inf" : "+Inf");
  const SeventeenDigits x = seventeen_digits(what.magnitude);
  // The text must fit in 255 characters: sign, integer digits, separator, two decimals.
  const int max_integer_digits = what.sign ? 251 : 252;
  if (x.point > max_integer_digits) return fixed_exponent(what.sign, x, separator);
  const Digits digits = two_decimals(x, AmountVariant::fixed);
  return layout(what.sign && !all_zero(digits), digits, separator);
}

}  // namespace console

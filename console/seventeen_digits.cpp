#include "console/seventeen_digits.hpp"

#include <charconv>
#include <cstdlib>

namespace console {

SeventeenDigits seventeen_digits(double magnitude) {
  SeventeenDigits out{};
  out.d.fill('0');
  out.point = 1;
  if (magnitude == 0.0) return out;

  // "d.dddddddddddddddde+XXX": one digit, the point, 16 digits, the exponent.
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16);
  out.d[0] = text[0];
  for (int i = 1; i < 17; ++i) out.d[i] = text[i + 1];
  int exponent = 0;
  std::from_chars(text + 20, result.ptr, exponent);  // after "e" and the sign
  out.point = (text[19] == '-' ? -exponent : exponent) + 1;
  return out;
}

}  // namespace console

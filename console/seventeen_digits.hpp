// The 17 significant digits of a double, from which both amount texts are
// rounded (amount_text.hpp): never the binary value itself.
#pragma once

#include <array>

namespace console {

// The value written with 17 significant digits, rounded to nearest, ties to even:
// value = 0.d[0]d[1]...d[16] x 10^point. Defined for finite values; zero has
// all digits '0' and point 1.
struct SeventeenDigits {
  std::array<char, 17> d;
  int point;
};
SeventeenDigits seventeen_digits(double magnitude);

}  // namespace console

// Amounts as text with exactly two decimals. Pure functions of the value and
// the decimal separator; both round the 17-significant-digit decimal form of the
// value, never the binary value itself.
#pragma once

#include <string_view>

#include "console/amount_variant.hpp"
#include "console/bounded_text.hpp"

namespace console {

// The text of an amount, held in place: at most 255 characters, whatever the
// separator (of at most 8 bytes).
using AmountChars = BoundedText<264>;

// The pattern "0.00" (separator "."):
//   0.5 -> "0.50"    0.045 -> "0.04"   1.255 -> "1.25"    9.995 -> "9.99"
//   0.995 -> "1.00"  99.995 -> "100.00"
//   -0.001 -> "-0.00"   -0.005 -> "-0.01"   -0.0 -> "0.00"   smallest subnormal -> "0.00"
//   1e17 -> "1E17"   1e300 -> "1E300"   -1.5e20 -> "-1.5E20"
//   +inf -> "+Inf"   -inf -> "-Inf"
//   NaN -> the first step is an ordered comparison with zero, which raises the
//          invalid-operation exception; where that exception does not trap, "".
AmountChars amount_pattern_text(double value, std::string_view separator);

// The format "%.2f" (separator "."): as the pattern, except
//   0.045 -> "0.05"  1.255 -> "1.26"  9.995 -> "10.00"  (a stored half cent rounds up)
//   -0.001 -> "0.00" (never "-0.00")
//   1e17 -> "100000000000000000.00" (plain up to 252 integer digits, 251 if negative)
//   1e300 -> "1.0E+300"   NaN -> "Nan"
AmountChars amount_fixed_text(double value, std::string_view separator);

}  // namespace console

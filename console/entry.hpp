// One number entry: token, conversion, rest of the line, with the outcome for
// the end of input and the 0x1A mark:
//
//   at the entry                               integer      real
//   input ends before any byte was skipped     0            invalid
//   input ends after a blank or line end       0            0.0
//   0x1A, directly or after blanks             0            invalid
//   a number directly followed by 0x1A         the number   the number
#pragma once

#include <cstdint>

#include "console/input_reader.hpp"

namespace console {

template <class T>
struct Entry {
  T value;
  Failure failure;  // none, invalid_input, or the error of a failed read
};

Entry<std::int32_t> read_integer_entry(InputReader& reader);
Entry<double> read_real_entry(InputReader& reader);

}  // namespace console

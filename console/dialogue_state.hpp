// The one dialogue of the process: its input reader, its output writer, the
// decimal separator, and the call site that a failure is reported at.
#pragma once

#include <string_view>

#include "console/input_reader.hpp"
#include "console/output_writer.hpp"

namespace console::detail {

InputReader& input();
OutputWriter& output();
std::string_view separator();

}  // namespace console::detail

// The one dialogue of the process: its input reader, its output writer and
// the decimal separator.
#pragma once

#include <string_view>

#include "console/input_reader.hpp"
#include "console/output_writer.hpp"

namespace console::detail {

InputReader& input();
OutputWriter& output();
std::string_view separator();

}  // namespace console::detail

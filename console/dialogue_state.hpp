// The one dialogue of the process: its input reader, its output writer, the
// decimal separator, and the call site that a failure is reported at.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/input_reader.hpp"
#include "console/output_writer.hpp"

namespace console::detail {

InputReader& input();
OutputWriter& output();
std::string_view separator();

// Return address, in the program, of the dialogue operation under way.
extern std::uintptr_t call_site;

}  // namespace console::detail

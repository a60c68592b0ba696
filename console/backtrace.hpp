// Back-trace lines of the failure report.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// Writes, through `emit`, one line for the frame at `address` (a return address
// in the failing caller, or a faulting instruction) and one for each calling
// frame out to main. Without source information for the address, the one line
// carries the address alone.
void write_backtrace(std::uintptr_t address, void (*emit)(std::string_view line));

}  // namespace console

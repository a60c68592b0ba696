// Back-trace lines of the failure report.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// Writes, through `emit`, one line for the frame at `address` and one for each
// calling frame out to main. `exact` when the address is a faulting
// instruction, not a return address. Without source information for the
// address, the one line carries the address alone.
void write_backtrace(std::uintptr_t address, bool exact, void (*emit)(std::string_view line));

}  // namespace console

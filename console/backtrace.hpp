// Back-trace lines of the failure report.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// The chain of frame pointers at a fault: the faulting function's frame base,
// and the bounds of the stack it runs up. Base 0 when the platform does not
// give it: then the unwinder finds the calling frames.
struct FrameChain {
  std::uintptr_t base = 0;
  std::uintptr_t low = 0;   // the faulting stack pointer
  std::uintptr_t high = 0;  // the top of the stack
};

// Writes, through `emit`, one line for the frame at `address` and one for each
// calling frame out to main. `exact` when the address is a faulting
// instruction, not a return address. Without source information for the
// address, the one line carries the address alone.
void write_backtrace(std::uintptr_t address, bool exact, FrameChain chain,
                     void (*emit)(std::string_view line));

}  // namespace console

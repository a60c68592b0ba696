// The floating-point faults that stop a run, and the stop itself, as the
// platform layer delivers them.
#pragma once

#include <cstdint>

namespace console {

enum class FaultKind { invalid_operation, division_by_zero, overflow };

// Reports the fault at `address` (the faulting instruction) and ends the run.
[[noreturn]] void stop_on_fault(FaultKind kind, std::uintptr_t address);

}  // namespace console

/*
 * Maps the number each system gives for a floating-point exception to a failure kind, using
 * nothing but the arguments. An empty result tells the caller that the number stands for no such
 * fault.
 */
#include "console/fault_codes.hpp"

namespace console {

std::optional<FailureKind> linux_fault_kind(int si_code) {
  if (si_code <= 0) return std::nullopt;  // sent by another process: no fault
  switch (si_code) {
    case linux_fpe::division_by_zero:
      return FailureKind::division_by_zero;
    case linux_fpe::overflow:
      return FailureKind::overflow;
    default:
      return FailureKind::invalid_operation;
  }
}

std::optional<FailureKind> windows_fault_kind(std::uint32_t exception_code, unsigned mxcsr_value) {
  namespace s = windows_status;
  switch (exception_code) {
    case s::float_invalid_operation:
      return FailureKind::invalid_operation;
    case s::float_divide_by_zero:
      return FailureKind::division_by_zero;
    case s::float_overflow:
      return FailureKind::overflow;
    // The flags are tested in a fixed order, so 0x000C, with zero-divide and overflow both raised,
    // gives division_by_zero.
    case s::float_multiple_traps:
    case s::float_multiple_faults:
      // The SSE exceptions, reported together: the flags say which.
      if ((mxcsr_value & mxcsr::invalid_flag) != 0) return FailureKind::invalid_operation;
      if ((mxcsr_value & mxcsr::zero_divide_flag) != 0) return FailureKind::division_by_zero;
      if ((mxcsr_value & mxcsr::overflow_flag) != 0) return FailureKind::overflow;
      // With none of the three flags raised, as in 0x0020, the code still counts as a fault.
      return FailureKind::invalid_operation;
    default:
      return std::nullopt;
  }
}

}  // namespace console

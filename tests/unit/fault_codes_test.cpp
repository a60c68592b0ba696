// What each platform says about a floating-point exception, in fault kinds:
// both tables, on any machine.
#include "console/fault_codes.hpp"

#include <gtest/gtest.h>

namespace {

using console::FailureKind;
using Kind = std::optional<FailureKind>;

TEST(FaultCodes, LinuxSignalCodes) {
  const std::pair<int, Kind> rows[] = {
      {console::linux_fpe::division_by_zero, FailureKind::division_by_zero},
      {console::linux_fpe::overflow, FailureKind::overflow},
      {7, FailureKind::invalid_operation},  // FPE_FLTINV
      {1, FailureKind::invalid_operation},  // FPE_INTDIV: no kind of its own
      {0, std::nullopt},                    // SI_USER: kill
      {-1, std::nullopt},                   // SI_QUEUE: sigqueue
      {-6, std::nullopt},                   // SI_TKILL: tgkill
  };
  for (const auto& [code, kind] : rows) EXPECT_EQ(console::linux_fault_kind(code), kind) << code;
}

TEST(FaultCodes, WindowsExceptionCodes) {
  namespace s = console::windows_status;
  namespace m = console::mxcsr;
  const struct {
    std::uint32_t code;
    unsigned mxcsr;
    Kind kind;
  } rows[] = {
      {s::float_invalid_operation, 0, FailureKind::invalid_operation},
      {s::float_divide_by_zero, 0, FailureKind::division_by_zero},
      {s::float_overflow, 0, FailureKind::overflow},
      // SSE exceptions come together: the flags raised say which.
      {s::float_multiple_traps, m::invalid_flag, FailureKind::invalid_operation},
      {s::float_multiple_traps, m::zero_divide_flag, FailureKind::division_by_zero},
      {s::float_multiple_traps, m::overflow_flag | 0x20, FailureKind::overflow},  // with inexact
      {s::float_multiple_faults, m::invalid_flag | m::zero_divide_flag,
       FailureKind::invalid_operation},
      {s::float_multiple_faults, m::zero_divide_flag | m::overflow_flag,
       FailureKind::division_by_zero},
      {s::float_multiple_traps, 0x1F80, FailureKind::invalid_operation},  // masks only, no flag
      {0xC0000005, m::invalid_flag, std::nullopt},                        // access violation
      {0x80000003, 0, std::nullopt},                                      // breakpoint
  };
  for (const auto& row : rows) {
    EXPECT_EQ(console::windows_fault_kind(row.code, row.mxcsr), row.kind) << std::hex << row.code;
  }
}

}  // namespace

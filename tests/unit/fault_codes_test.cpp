// What each platform says about a floating-point exception, in fault kinds:
// both tables, on any machine. The rows give the systems' and the processor's
// own numbers, as their headers and manuals define them, never the code's
// names for them: a wrong number in the code fails here.
#include "console/fault_codes.hpp"

#include <gtest/gtest.h>

namespace {

using console::FailureKind;
using Kind = std::optional<FailureKind>;

// SIGFPE's si_code values, Linux's numbers.
TEST(FaultCodes, LinuxSignalCodes) {
  const struct {
    const char* what;
    int code;
    Kind kind;
  } rows[] = {
      {"FPE_FLTDIV", 3, FailureKind::division_by_zero},
      {"FPE_FLTOVF", 4, FailureKind::overflow},
      {"FPE_FLTINV", 7, FailureKind::invalid_operation},
      {"FPE_FLTUND", 5, FailureKind::invalid_operation},  // masked: no kind of its own
      {"FPE_INTDIV", 1, FailureKind::invalid_operation},
      {"FPE_INTOVF", 2, FailureKind::invalid_operation},
      {"SI_USER: kill", 0, std::nullopt},
      {"SI_QUEUE: sigqueue", -1, std::nullopt},
      {"SI_TKILL: tgkill", -6, std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(console::linux_fault_kind(row.code), row.kind) << row.what;
  }
}

// Exception codes, Windows' numbers; with the MXCSR's flags (invalid 0x01,
// denormal 0x02, zero divide 0x04, overflow 0x08, underflow 0x10, precision
// 0x20; the masks 0x1F80).
TEST(FaultCodes, WindowsExceptionCodes) {
  const struct {
    const char* what;
    std::uint32_t code;
    unsigned mxcsr;
    Kind kind;
  } rows[] = {
      {"STATUS_FLOAT_INVALID_OPERATION", 0xC0000090, 0, FailureKind::invalid_operation},
      {"STATUS_FLOAT_DIVIDE_BY_ZERO", 0xC000008E, 0, FailureKind::division_by_zero},
      {"STATUS_FLOAT_OVERFLOW", 0xC0000091, 0, FailureKind::overflow},
      // SSE exceptions come together: the flags raised say which.
      {"MULTIPLE_TRAPS, invalid", 0xC00002B5, 0x01, FailureKind::invalid_operation},
      {"MULTIPLE_TRAPS, zero divide", 0xC00002B5, 0x04, FailureKind::division_by_zero},
      {"MULTIPLE_TRAPS, overflow and precision", 0xC00002B5, 0x28, FailureKind::overflow},
      {"MULTIPLE_FAULTS, invalid and zero divide", 0xC00002B4, 0x05,
       FailureKind::invalid_operation},
      {"MULTIPLE_FAULTS, zero divide and overflow", 0xC00002B4, 0x0C,
       FailureKind::division_by_zero},
      {"MULTIPLE_FAULTS, overflow", 0xC00002B4, 0x08, FailureKind::overflow},
      {"MULTIPLE_TRAPS, denormal, underflow, precision", 0xC00002B5, 0x32,
       FailureKind::invalid_operation},  // none of the three: invalid
      {"MULTIPLE_TRAPS, masks only", 0xC00002B5, 0x1F80, FailureKind::invalid_operation},
      {"STATUS_ACCESS_VIOLATION", 0xC0000005, 0x01, std::nullopt},
      {"STATUS_INTEGER_DIVIDE_BY_ZERO", 0xC0000094, 0x04, std::nullopt},
      {"STATUS_BREAKPOINT", 0x80000003, 0, std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(console::windows_fault_kind(row.code, row.mxcsr), row.kind) << row.what;
  }
}

// Only the flush-to-zero (0x8000) and denormals-are-zero (0x0040) bits go:
// every mask, flag and the rounding stay as they were.
TEST(FaultCodes, KeepingSubnormals) {
  const std::pair<unsigned, unsigned> rows[] = {
      {0x1F80, 0x1F80},                                      // the power-on value
      {0x9FC0, 0x1F80},                                      // with both
      {0x8000, 0x0000}, {0x0040, 0x0000}, {0xFFFF, 0x7FBF},  // every bit: all but those two stay
      {0x7FBF, 0x7FBF},
  };
  for (const auto& [before, after] : rows) {
    EXPECT_EQ(console::mxcsr::keeping_subnormals(before), after) << std::hex << before;
  }
}

}  // namespace

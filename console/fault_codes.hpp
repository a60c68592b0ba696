// What the processor and the system say about a floating-point exception, in
// the dialogue's fault kinds. Pure, so that both platforms' tables are tested
// on any machine.
//
//   Linux, SIGFPE si_code:  FPE_FLTDIV (3) -> division_by_zero
//                           FPE_FLTOVF (4) -> overflow
//                           any other > 0  -> invalid_operation
//                           <= 0 (sent by kill or sigqueue) -> no fault
//   Windows exception code: STATUS_FLOAT_DIVIDE_BY_ZERO -> division_by_zero ...
//                           STATUS_FLOAT_MULTIPLE_TRAPS -> by the MXCSR flags raised,
//                             invalid before division before overflow
//                           STATUS_ACCESS_VIOLATION -> not a floating-point fault
#pragma once

#include <cstdint>
#include <optional>

#include "console/failure.hpp"

namespace console {

// The SSE control and status register's bits that the dialogue names.
namespace mxcsr {
inline constexpr unsigned invalid_flag = 0x0001;
inline constexpr unsigned zero_divide_flag = 0x0004;
inline constexpr unsigned overflow_flag = 0x0008;
inline constexpr unsigned denormals_are_zero = 0x0040;
inline constexpr unsigned flush_to_zero = 0x8000;

// Subnormal operands and results kept as they are.
constexpr unsigned keeping_subnormals(unsigned value) {
  return value & ~(flush_to_zero | denormals_are_zero);
}
}  // namespace mxcsr

// Linux's si_code values of SIGFPE (the Linux build checks them against its headers).
namespace linux_fpe {
inline constexpr int division_by_zero = 3;
inline constexpr int overflow = 4;
}  // namespace linux_fpe

std::optional<FailureKind> linux_fault_kind(int si_code);

// Windows' exception codes (the Windows build checks them against its headers).
namespace windows_status {
inline constexpr std::uint32_t float_divide_by_zero = 0xC000008E;
inline constexpr std::uint32_t float_invalid_operation = 0xC0000090;
inline constexpr std::uint32_t float_overflow = 0xC0000091;
inline constexpr std::uint32_t float_multiple_faults = 0xC00002B4;
inline constexpr std::uint32_t float_multiple_traps = 0xC00002B5;
}  // namespace windows_status

std::optional<FailureKind> windows_fault_kind(std::uint32_t exception_code, unsigned mxcsr_value);

}  // namespace console

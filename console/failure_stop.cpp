// The one way a run ends abnormally. Called for a failed entry, read or write,
// and from the floating-point fault handler. It writes with plain system calls
// and exits. In the handler it also reads the line tables through libbacktrace
// and walks the stack through the unwinder, which a signal handler may not do
// in general; here it may: the fault is raised by the program's own arithmetic
// or amount display in its only thread, never inside the C library, so no lock
// or allocator state is held half-changed, and the handler never returns.
#include "console/backtrace.hpp"
#include "console/console_dialogue.hpp"
#include "console/dialogue_state.hpp"
#include "console/failure_report.hpp"
#include "console/fault.hpp"
#include "console/platform.hpp"

namespace console {
namespace {

// Each report line goes to the system as soon as it is complete.
void emit_line(std::string_view line) {
  platform::write_error(line.data(), line.size());
}

// `exact` when the address is the faulting instruction itself rather than the
// return address of a call.
[[noreturn]] void stop_at(std::string_view class_name, std::string_view message,
                          std::uintptr_t address, bool exact) {
  emit_line(report_address_line(address).view());
  emit_line(report_class_line(class_name, message).view());
  write_backtrace(address, exact, emit_line);
  emit_line("\r\n");
  const std::string_view pending = detail::output().pending();
  platform::write_output(pending.data(), pending.size());
  platform::exit_process(217);
}

}  // namespace

void stop_with_failure(std::string_view class_name, std::string_view message,
                       std::uintptr_t address) {
  stop_at(class_name, message, address, false);
}

void stop_on_fault(FaultKind kind, std::uintptr_t address) {
  switch (kind) {
    case FaultKind::division_by_zero:
      stop_at("EZeroDivide", "Floating point division by zero", address, true);
    case FaultKind::overflow:
      stop_at("EOverflow", "Floating point overflow", address, true);
    case FaultKind::invalid_operation:
      break;
  }
  stop_at("EInvalidOp", "Invalid floating point operation", address, true);
}

}  // namespace console

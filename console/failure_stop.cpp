// Called for a failed entry, read or write, and from the floating-point fault
// handler. It writes with plain system calls and exits. In the handler it also
// reads the line tables through libbacktrace and walks the stack through the
// unwinder, which a signal handler may not do in general; here it may: the
// fault is raised by the program's own arithmetic or amount display in its
// only thread, never inside the C library, so no lock or allocator state is
// held half-changed, and the handler never returns.
#include "console/failure_stop.hpp"

#include "console/backtrace.hpp"
#include "console/platform.hpp"

namespace console {
namespace {

class StandardStreams final : public ReportSink {
 public:
  void error_line(std::string_view line) override {
    platform::write_error(line.data(), line.size());
  }
  void output(std::string_view text) override { platform::write_output(text.data(), text.size()); }
};

// What the report is made of, kept out of the stack: the stop moves to the
// report's own stack before it writes anything.
struct Reported {
  Failure failure;
  std::uintptr_t address;
  AddressKind address_kind;
  std::string_view pending;
  Frame frames[max_frames];
};
Reported reported;

// Never returns, in its type: what run_on_report_stack takes. The report
// shows each address as the program's file has it: the same from run to run
// wherever the system loaded the program, and what a reader of the file
// (addr2line -e PROGRAM ADDRESS) looks up.
__attribute__((noreturn)) void report() {
  const std::size_t count = find_frames(reported.address, reported.address_kind, reported.frames);
  const std::uintptr_t bias = platform::loaded_image().bias;
  for (std::size_t i = 0; i < count; ++i) reported.frames[i].address -= bias;
  StandardStreams streams;
  write_report(reported.failure, reported.address - bias, {reported.frames, count},
               reported.pending, streams);
  platform::exit_process(217);
}

}  // namespace

void stop_with_failure(Failure failure, std::uintptr_t address, AddressKind address_kind,
                       std::string_view pending) {
  reported.failure = failure;
  reported.address = address;
  reported.address_kind = address_kind;
  reported.pending = pending;
  platform::run_on_report_stack(report);
}

}  // namespace console

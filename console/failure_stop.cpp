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
#include "console/stack_policy.hpp"

namespace console {
namespace {

class StandardStreams final : public ReportSink {
 public:
  void error_line(std::string_view line) override {
    platform::write_error(line.data(), line.size());
  }
  void output(std::string_view text) override { platform::write_output(text.data(), text.size()); }
};

// Out of the stack, which may be short: the frames a report shows.
Frame frames[16];

}  // namespace

void stop_with_report(const Failure& failure, std::string_view pending) {
  // Without room for the look-up, the report carries the address alone rather
  // than end half-written.
  const std::size_t count = room_for_lookup(platform::stack_room())
                                ? find_frames(failure.address, failure.address_kind, frames)
                                : 0;
  StandardStreams streams;
  write_report(failure, {frames, count}, pending, streams);
  platform::exit_process(217);
}

}  // namespace console

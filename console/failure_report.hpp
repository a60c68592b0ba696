// The failure report, written whole from what the failure stop gathers: the
// failure and its address, the frames of its back-trace as they were looked
// up, and the text that the interrupted output operation had produced.
// Nothing is allocated: the report is also written from the floating-point
// fault handler.
//
//   {invalid_input} at 0x4011A2, frames {0x4011A2 main, line 12 of
//   rental/dayfare.cpp}, pending "" ->
//     error lines  "An unhandled exception occurred at $00000000004011A2:\r\n"
//                  "EInOutError: Invalid input\r\n"
//                  "  $00000000004011A2  main,  line 12 of rental/dayfare.cpp\r\n"
//                  "\r\n"
//     output       nothing
//
//   no frames (no room, or no source information) -> the back-trace is the one
//   line "  $00000000004011A2\r\n"; pending "prix = " -> output "prix = " last.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/failure.hpp"

namespace console {

// Where the failure's address points: just after the call of the step that
// failed, or at the instruction that faulted.
enum class AddressKind { return_address, faulting_instruction };

struct SourcePlace {
  std::string_view function;  // empty when unknown
  int line;
  std::string_view file;
};

struct Frame {
  std::uintptr_t address;
  SourcePlace place;
};

// Where the report goes: each error line to standard error as soon as it is
// complete, then the pending text to standard output.
class ReportSink {
 public:
  virtual void error_line(std::string_view line) = 0;
  virtual void output(std::string_view text) = 0;

 protected:
  ~ReportSink() = default;
};

void write_report(Failure failure, std::uintptr_t address, std::span<const Frame> frames,
                  std::string_view pending, ReportSink& sink);

}  // namespace console

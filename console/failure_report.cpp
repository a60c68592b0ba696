#include "console/failure_report.hpp"

#include "console/bounded_text.hpp"
#include "console/failure_text.hpp"

namespace console {
namespace {

// Room for a function name and a file path of a few hundred bytes each; what
// does not fit is cut, and the line still ends with CR LF.
using LineText = BoundedText<598>;

void emit(ReportSink& sink, const LineText& text) {
  BoundedText<600> line;
  line.append(text.view()).append("\r\n");
  sink.error_line(line.view());
}

void emit_frame(ReportSink& sink, const Frame& frame) {
  LineText line;
  line.append("  $").append_hex16(frame.address);
  if (!frame.place.function.empty()) {
    line.append("  ").append(frame.place.function).append(",  line ");
    line.append_decimal(frame.place.line).append(" of ").append(frame.place.file);
  }
  emit(sink, line);
}

}  // namespace

void write_report(Failure failure, std::uintptr_t address, std::span<const Frame> frames,
                  std::string_view pending, ReportSink& sink) {
  LineText where;
  where.append("An unhandled exception occurred at $").append_hex16(address).append(":");
  emit(sink, where);
  LineText what;
  what.append(failure_line(failure).view());
  emit(sink, what);
  if (frames.empty()) emit_frame(sink, {address, {}});
  for (const Frame& frame : frames) emit_frame(sink, frame);
  sink.error_line("\r\n");
  sink.output(pending);
}

}  // namespace console

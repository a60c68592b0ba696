#include "console/failure_report.hpp"

#include "console/bounded_text.hpp"

namespace console {
namespace {

// Room for a function name and a file path of a few hundred bytes each.
using ReportLine = BoundedText<600>;

ReportLine frame_line(const Frame& frame) {
  ReportLine line;
  line.append("  $").append_hex16(frame.address);
  if (!frame.place.function.empty()) {
    line.append("  ").append(frame.place.function).append(",  line ");
    line.append_decimal(frame.place.line).append(" of ").append(frame.place.file);
  }
  line.append("\r\n");
  return line;
}

}  // namespace

void write_report(const Failure& failure, std::span<const Frame> frames, std::string_view pending,
                  ReportSink& sink) {
  {
    ReportLine line;
    line.append("An unhandled exception occurred at $")
        .append_hex16(failure.address)
        .append(":\r\n");
    sink.error_line(line.view());
  }
  {
    ReportLine line;
    line.append(failure.class_name).append(": ").append(failure.message).append("\r\n");
    sink.error_line(line.view());
  }
  if (frames.empty()) {
    sink.error_line(frame_line({failure.address, {}}).view());
  }
  for (const Frame& frame : frames) sink.error_line(frame_line(frame).view());
  sink.error_line("\r\n");
  sink.output(pending);
}

}  // namespace console

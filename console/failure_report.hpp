// Text of the failure report, built without allocating: the report is also
// written from the floating-point fault handler. Each line ends with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/io_error.hpp"

namespace console {

// A line of bounded length; what does not fit is cut.
class ReportLine {
 public:
  ReportLine& add(std::string_view text);
  ReportLine& add_hex16(std::uintptr_t value);  // 16 upper-case digits, zero-padded
  ReportLine& add_decimal(long long value, int min_digits = 1);
  std::string_view view() const { return {text_, size_}; }

 private:
  char text_[600];
  std::size_t size_ = 0;
};

// Message of an input/output error, by its number in the table:
//   2 -> "File not found"   101 -> "Disk Full"   106 -> "Invalid input"
//   7 -> "Unknown Run-Time error : 007"   1234 -> "Unknown Run-Time error : 1234"
ReportLine io_error_message(int number);
//   {IoKind::access_denied} -> "Access denied"
//   {IoKind::unlisted, 104} -> "Unknown Run-Time error : 1104"
inline ReportLine io_error_message(IoError error) {
  return io_error_message(error.number());
}

// "An unhandled exception occurred at $00000000004011A2:\r\n"
ReportLine report_address_line(std::uintptr_t address);

// "EInOutError: Invalid input\r\n"
ReportLine report_class_line(std::string_view class_name, std::string_view message);

// "  $00000000004011A2\r\n", or with source information
// "  $00000000004011A2  main,  line 12 of rental/dayfare.cpp\r\n"
struct SourcePlace {
  std::string_view function;  // empty when unknown
  int line;
  std::string_view file;
};
ReportLine report_frame_line(std::uintptr_t address, const SourcePlace* place);

}  // namespace console

#include "console/failure_report.hpp"

#include <algorithm>
#include <cstring>

namespace console {

ReportLine& ReportLine::add(std::string_view text) {
  const std::size_t n = std::min(text.size(), sizeof text_ - size_);
  std::memcpy(text_ + size_, text.data(), n);
  size_ += n;
  return *this;
}

ReportLine& ReportLine::add_hex16(std::uintptr_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  char text[16];
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = digits[value & 0xF];
  return add({text, 16});
}

ReportLine& ReportLine::add_decimal(long long value, int min_digits) {
  char text[24];
  int i = 24;
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  do {
    text[--i] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 || 24 - i < min_digits);
  if (value < 0) text[--i] = '-';
  return add({text + i, static_cast<std::size_t>(24 - i)});
}

ReportLine io_error_message(int number) {
  struct Known {
    int number;
    std::string_view message;
  };
  static constexpr Known known[] = {{2, "File not found"},
                                    {3, "Invalid filename"},
                                    {4, "Too many open files"},
                                    {5, "Access denied"},
                                    {6, "Invalid file handle"},
                                    {15, "Invalid drive specified"},
                                    {100, "Read past end of file"},
                                    {101, "Disk Full"},
                                    {102, "File not assigned"},
                                    {103, "File not open"},
                                    {104, "File not open for input"},
                                    {105, "File not open for output"},
                                    {106, "Invalid input"}};
  ReportLine message;
  for (const Known& k : known) {
    if (k.number == number) return message.add(k.message), message;
  }
  message.add("Unknown Run-Time error : ").add_decimal(number, 3);
  return message;
}

ReportLine report_address_line(std::uintptr_t address) {
  ReportLine line;
  line.add("An unhandled exception occurred at $").add_hex16(address).add(":\r\n");
  return line;
}

ReportLine report_class_line(std::string_view class_name, std::string_view message) {
  ReportLine line;
  line.add(class_name).add(": ").add(message).add("\r\n");
  return line;
}

ReportLine report_frame_line(std::uintptr_t address, const SourcePlace* place) {
  ReportLine line;
  line.add("  $").add_hex16(address);
  if (place != nullptr && !place->function.empty()) {
    line.add("  ").add(place->function).add(",  line ").add_decimal(place->line).add(" of ");
    line.add(place->file);
  }
  line.add("\r\n");
  return line;
}

}  // namespace console

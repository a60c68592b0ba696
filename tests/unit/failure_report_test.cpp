#include "console/failure_report.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FailureReport, MessagesOfTheErrorNumbers) {
  const std::pair<int, const char*> rows[] = {
      {2, "File not found"},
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
      {106, "Invalid input"},
      {0, "Unknown Run-Time error : 000"},
      {7, "Unknown Run-Time error : 007"},
      {21, "Unknown Run-Time error : 021"},
      {107, "Unknown Run-Time error : 107"},
      {1234, "Unknown Run-Time error : 1234"},
  };
  for (const auto& [number, message] : rows) {
    EXPECT_EQ(console::io_error_message(number).view(), message) << number;
  }
}

// Every kind the platform layer can report has its own message; an unlisted
// system error shows a number of no kind of the table.
TEST(FailureReport, MessagesOfTheErrorKinds) {
  using console::IoKind;
  const std::pair<console::IoError, const char*> rows[] = {
      {{IoKind::file_not_found}, "File not found"},
      {{IoKind::invalid_filename}, "Invalid filename"},
      {{IoKind::too_many_open_files}, "Too many open files"},
      {{IoKind::access_denied}, "Access denied"},
      {{IoKind::invalid_handle}, "Invalid file handle"},
      {{IoKind::invalid_drive}, "Invalid drive specified"},
      {{IoKind::read_past_end}, "Read past end of file"},
      {{IoKind::disk_full}, "Disk Full"},
      {{IoKind::not_assigned}, "File not assigned"},
      {{IoKind::not_open}, "File not open"},
      {{IoKind::not_open_for_input}, "File not open for input"},
      {{IoKind::not_open_for_output}, "File not open for output"},
      {{IoKind::invalid_input}, "Invalid input"},
      {{IoKind::unlisted, 5}, "Unknown Run-Time error : 1005"},
      {{IoKind::unlisted, 104}, "Unknown Run-Time error : 1104"},
      {{IoKind::unlisted, 0}, "Unknown Run-Time error : 1000"},
  };
  for (const auto& [error, message] : rows) {
    EXPECT_EQ(console::io_error_message(error).view(), message) << error.number();
  }
}

TEST(FailureReport, LinesEndWithCrLfAndCarrySixteenHexDigits) {
  EXPECT_EQ(console::report_address_line(0x4011A2).view(),
            "An unhandled exception occurred at $00000000004011A2:\r\n");
  EXPECT_EQ(console::report_address_line(0xFFFFFFFFFFFFFFFF).view(),
            "An unhandled exception occurred at $FFFFFFFFFFFFFFFF:\r\n");
  EXPECT_EQ(console::report_class_line("EInOutError", "Invalid input").view(),
            "EInOutError: Invalid input\r\n");
  EXPECT_EQ(console::report_frame_line(0xABC, nullptr).view(), "  $0000000000000ABC\r\n");
  const console::SourcePlace place{"main", 12, "rental/dayfare.cpp"};
  EXPECT_EQ(console::report_frame_line(0x4011A2, &place).view(),
            "  $00000000004011A2  main,  line 12 of rental/dayfare.cpp\r\n");
}

}  // namespace

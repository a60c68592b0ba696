// Whole failure reports, as the stop writes them: error lines in order, then
// the pending text.
#include "console/failure_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/io_error.hpp"

namespace {

using console::AddressKind;
using console::Frame;

class StringSink final : public console::ReportSink {
 public:
  void error_line(std::string_view line) override { lines.emplace_back(line); }
  void output(std::string_view text) override { out += text; }
  std::vector<std::string> lines;
  std::string out;
};

struct Case {
  const char* name;
  console::Failure failure;
  std::vector<Frame> frames;
  std::string pending;
  std::vector<std::string> lines;  // each handed over on its own
};

TEST(FailureReport, WholeReports) {
  const Case cases[] = {
      {"invalid entry in main",
       {"EInOutError", "Invalid input", 0x4011A2, AddressKind::return_address},
       {{0x4011A2, {"main", 12, "rental/dayfare.cpp"}}},
       "",
       {"An unhandled exception occurred at $00000000004011A2:\r\n",
        "EInOutError: Invalid input\r\n",
        "  $00000000004011A2  main,  line 12 of rental/dayfare.cpp\r\n", "\r\n"}},
      {"fault in the display, callers out to main, label pending",
       {"EInvalidOp", "Invalid floating point operation", 0x402F12,
        AddressKind::faulting_instruction},
       {{0x402F12, {"console::amount_pattern_text", 185, "console/amount_text.cpp"}},
        {0x40222C, {"console::write_line_pieces", 126, "console/dialogue.cpp"}},
        {0x401A09, {"main", 24, "tax/hometax.cpp"}}},
       "Quotient familial : ",
       {"An unhandled exception occurred at $0000000000402F12:\r\n",
        "EInvalidOp: Invalid floating point operation\r\n",
        "  $0000000000402F12  console::amount_pattern_text,  line 185 of "
        "console/amount_text.cpp\r\n",
        "  $000000000040222C  console::write_line_pieces,  line 126 of console/dialogue.cpp\r\n",
        "  $0000000000401A09  main,  line 24 of tax/hometax.cpp\r\n", "\r\n"}},
      {"no frames looked up: the address alone",
       {"EZeroDivide", "Floating point division by zero", 0xFFFFFFFFFFFFFFFF,
        AddressKind::faulting_instruction},
       {},
       "",
       {"An unhandled exception occurred at $FFFFFFFFFFFFFFFF:\r\n",
        "EZeroDivide: Floating point division by zero\r\n", "  $FFFFFFFFFFFFFFFF\r\n", "\r\n"}},
      {"a frame without source information",
       {"EInOutError", "Disk Full", 0xABC, AddressKind::return_address},
       {{0xABC, {}}},
       "prix = 3.00\r\n",
       {"An unhandled exception occurred at $0000000000000ABC:\r\n", "EInOutError: Disk Full\r\n",
        "  $0000000000000ABC\r\n", "\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringSink sink;
    console::write_report(c.failure, c.frames, c.pending, sink);
    EXPECT_EQ(sink.lines, c.lines);
    EXPECT_EQ(sink.out, c.pending);
  }
}

// A line longer than a report line holds is cut, never overrun, and still
// ends with CR LF.
TEST(FailureReport, OverlongNamesAreCut) {
  const std::string name(2000, 'n');
  StringSink sink;
  const Frame frames[] = {{0x1, {name, 1, name}}};
  console::write_report({"EInOutError", name, 0x1, AddressKind::return_address}, frames, "", sink);
  ASSERT_EQ(sink.lines.size(), 4U);
  for (int i : {1, 2}) {
    EXPECT_EQ(sink.lines[i].size(), 600U);
    EXPECT_EQ(sink.lines[i].substr(598), "\r\n");
    EXPECT_EQ(sink.lines[i].find('\r'), 598U);
  }
  EXPECT_EQ(sink.lines[1].substr(0, 13), "EInOutError: ");
  EXPECT_EQ(sink.lines[2].substr(0, 21), "  $0000000000000001  ");
}

// Each kind the platform layer reports has its own number and message; an
// unlisted system error shows a number of no kind of the table.
TEST(IoErrorTable, NumbersAndMessages) {
  using console::IoKind;
  const struct {
    console::IoError error;
    int number;
    const char* message;
  } rows[] = {
      {{IoKind::file_not_found}, 2, "File not found"},
      {{IoKind::invalid_filename}, 3, "Invalid filename"},
      {{IoKind::too_many_open_files}, 4, "Too many open files"},
      {{IoKind::access_denied}, 5, "Access denied"},
      {{IoKind::invalid_handle}, 6, "Invalid file handle"},
      {{IoKind::invalid_drive}, 15, "Invalid drive specified"},
      {{IoKind::disk_full}, 101, "Disk Full"},
      {{IoKind::not_open_for_input}, 104, "File not open for input"},
      {{IoKind::invalid_input}, 106, "Invalid input"},
      {{IoKind::unlisted, 5}, 1005, "Unknown Run-Time error : 1005"},
      {{IoKind::unlisted, 104}, 1104, "Unknown Run-Time error : 1104"},
      {{IoKind::unlisted, 0}, 1000, "Unknown Run-Time error : 1000"},
      {{IoKind::unlisted, -993}, 7, "Unknown Run-Time error : 007"},
      {{IoKind::unlisted, -979}, 21, "Unknown Run-Time error : 021"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.error.number(), row.number);
    EXPECT_EQ(console::io_error_message(row.error).view(), row.message) << row.number;
  }
}

}  // namespace

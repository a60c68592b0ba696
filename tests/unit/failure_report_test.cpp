// Whole failure reports, as the stop writes them: error lines in order, then
// the pending text; and the line that names a failure.
#include "console/failure_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/failure_text.hpp"

namespace {

using console::Failure;
using console::FailureKind;
using console::Frame;

// Keeps the lines in the order handed over, and where the pending text came
// among them.
class StringSink final : public console::ReportSink {
 public:
  void error_line(std::string_view line) override { lines.emplace_back(line); }
  void output(std::string_view text) override {
    out += text;
    lines_before_output = lines.size();
  }
  std::vector<std::string> lines;
  std::string out;
  std::size_t lines_before_output = 0;
};

struct Case {
  const char* name;
  Failure failure;
  std::uintptr_t address;
  // Ordered from the failing place outwards to main; may be empty when no lookup was made.
  std::vector<Frame> frames;
  std::string pending;
  std::vector<std::string> lines;  // each handed over on its own
};

TEST(FailureReport, WholeReports) {
  const Case cases[] = {
      {"invalid entry in main",
       {FailureKind::invalid_input},
       0x4011A2,
       {{0x4011A2, {"main", 12, "rental/dayfare.cpp"}}},
       "",
       {"An unhandled exception occurred at $00000000004011A2:\r\n",
        "EInOutError: Invalid input\r\n",
        "  $00000000004011A2  main,  line 12 of rental/dayfare.cpp\r\n", "\r\n"}},
      {"fault in the display, callers out to main, label pending",
       {FailureKind::invalid_operation},
       0x402F12,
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
       {FailureKind::division_by_zero},
       0xFFFFFFFFFFFFFFFF,
       {},
       "",
       {"An unhandled exception occurred at $FFFFFFFFFFFFFFFF:\r\n",
        "EZeroDivide: Floating point division by zero\r\n", "  $FFFFFFFFFFFFFFFF\r\n", "\r\n"}},
      {"a frame without source information",
       {FailureKind::disk_full},
       0xABC,
       {{0xABC, {}}},
       "prix = 3.00\r\n",
       {"An unhandled exception occurred at $0000000000000ABC:\r\n", "EInOutError: Disk Full\r\n",
        "  $0000000000000ABC\r\n", "\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringSink sink;
    console::write_report(c.failure, c.address, c.frames, c.pending, sink);
    EXPECT_EQ(sink.lines, c.lines);
    EXPECT_EQ(sink.out, c.pending);
    EXPECT_EQ(sink.lines_before_output, c.lines.size()) << "the pending text comes last";
  }
}

// A line longer than a report line holds is cut, never overrun, and still
// ends with CR LF.
TEST(FailureReport, OverlongNamesAreCut) {
  const std::string name(2000, 'n');
  StringSink sink;
  const Frame frames[] = {{0x1, {name, 1, name}}};
  console::write_report({FailureKind::invalid_input}, 0x1, frames, "", sink);
  ASSERT_EQ(sink.lines.size(), 4U);
  EXPECT_EQ(sink.lines[2].size(), 600U);
  EXPECT_EQ(sink.lines[2].substr(598), "\r\n");
  EXPECT_EQ(sink.lines[2].find('\r'), 598U);
  EXPECT_EQ(sink.lines[2].substr(0, 21), "  $0000000000000001  ");
}

// The message of a system error that no kind describes: its number, 1000 plus
// the system's, in at least three digits, however low a negative code takes it
// and however high the largest code.
TEST(FailureLine, UnlistedErrorsShowTheirNumber) {
  const std::pair<int, const char*> rows[] = {
      {5, "EInOutError: Unknown Run-Time error : 1005"},
      {0, "EInOutError: Unknown Run-Time error : 1000"},
      {-993, "EInOutError: Unknown Run-Time error : 007"},
      {-979, "EInOutError: Unknown Run-Time error : 021"},
      {-1000, "EInOutError: Unknown Run-Time error : 000"},
      {-1073741819, "EInOutError: Unknown Run-Time error : -1073740819"},  // 0xC0000005
      {2147483647, "EInOutError: Unknown Run-Time error : 2147484647"},
  };
  for (const auto& [code, line] : rows) {
    EXPECT_EQ(console::failure_line({FailureKind::unlisted, code}).view(), line) << code;
  }
}

// The kinds that no run of the programs under test reaches (their system
// errors cannot be brought about from outside): their lines here. The
// program tests compare the texts of the others in real reports.
TEST(FailureLine, KindsNoRunReaches) {
  const std::pair<FailureKind, const char*> rows[] = {
      {FailureKind::file_not_found, "EInOutError: File not found"},
      {FailureKind::invalid_filename, "EInOutError: Invalid filename"},
      {FailureKind::too_many_open_files, "EInOutError: Too many open files"},
      {FailureKind::invalid_drive, "EInOutError: Invalid drive specified"},
  };
  for (const auto& [kind, line] : rows) EXPECT_EQ(console::failure_line({kind}).view(), line);
}

// Every kind of failure has a row of its own: a class and a message.
TEST(FailureLine, EveryKindHasAClassAndAMessage) {
  for (auto kind = static_cast<int>(FailureKind::file_not_found);
       kind <= static_cast<int>(FailureKind::overflow); ++kind) {
    const std::string line(console::failure_line({static_cast<FailureKind>(kind)}).view());
    EXPECT_TRUE(line.starts_with("E") && line.find(": ") != std::string::npos &&
                line.size() > line.find(": ") + 2)
        << kind << ": " << line;
  }
}

}  // namespace

// Whole failure reports, as the stop writes them: error lines in order, then
// the pending text.
#include "console/failure_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/failure_kind.hpp"

namespace {

using console::AddressKind;
using console::Frame;

// Stands in for the real output and keeps the two kinds of writes apart, so that a test can
// compare the error lines one by one and the pending text as a whole.
class StringSink final : public console::ReportSink {
 public:
  // Copies the text, because a view owns nothing and the caller may reuse its buffer for the next
  // line.
  void error_line(std::string_view line) override { lines.emplace_back(line); }
  // Appends, so the pending text may come in one call or in several.
  void output(std::string_view text) override { out += text; }
  std::vector<std::string> lines;
  std::string out;
};

struct Case {
  const char* name;
  console::Failure failure;
  // Ordered from the failing place outwards to main; may be empty when no lookup was made.
  std::vector<Frame> frames;
  std::string pending;
  std::vector<std::string> lines;  // each handed over on its own
};

// Each report is the address line, the class with its message, one line for each frame and an
// empty line. Addresses are always shown as 16 upper-case hex digits, so 0xABC becomes
// $0000000000000ABC. Without frames, the failure's own address takes the place of the frame lines.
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
    // Compares number, order and content at once, so a line handed over in two parts fails as
    // well.
    EXPECT_EQ(sink.lines, c.lines);
    // The pending text must come out unchanged, with its own CR LF if it has one and with none
    // added, and nothing when it is empty.
    EXPECT_EQ(sink.out, c.pending);
  }
}

// A line longer than a report line holds is cut, never overrun, and still
// ends with CR LF.
TEST(FailureReport, OverlongNamesAreCut) {
  // Far longer than a report line on its own, so both lines that contain it have to be cut.
  const std::string name(2000, 'n');
  StringSink sink;
  const Frame frames[] = {{0x1, {name, 1, name}}};
  console::write_report({"EInOutError", name, 0x1, AddressKind::return_address}, frames, "", sink);
  // Stops the test here if a line is absent, since the indexing below would otherwise read past
  // the end of the vector.
  ASSERT_EQ(sink.lines.size(), 4U);
  // Only the message line and the frame line carry the long name; the address line before them and
  // the empty line after them stay short.
  for (int i : {1, 2}) {
    // The 600 characters include the CR LF, which leaves 598 for text. After "EInOutError: ", 13
    // characters, 585 of the name remain.
    EXPECT_EQ(sink.lines[i].size(), 600U);
    EXPECT_EQ(sink.lines[i].substr(598), "\r\n");
    // The first CR is the one at the end, so nothing before it breaks the line.
    EXPECT_EQ(sink.lines[i].find('\r'), 598U);
  }
  EXPECT_EQ(sink.lines[1].substr(0, 13), "EInOutError: ");
  // Two blanks, "$", 16 digits and two blanks make 21 characters: the cut takes from the end and
  // leaves the address whole.
  EXPECT_EQ(sink.lines[2].substr(0, 21), "  $0000000000000001  ");
}

// Each kind has its own class, number and message; an unlisted system error
// shows its number, at least three digits of it.
TEST(FailureTable, ClassesNumbersAndMessages) {
  using console::FailureKind;
  const struct {
    console::IoError error;
    // Wider than int, because an unlisted error's number is 1000 plus the system's code:
    // 2147483647 gives 2147484647, which a 32-bit int cannot hold. A negative code works the same
    // way, so -993 gives 7, shown as 007.
    long long number;
    const char* class_name;
    const char* message;
  } rows[] = {
      {{FailureKind::file_not_found}, 2, "EInOutError", "File not found"},
      {{FailureKind::invalid_filename}, 3, "EInOutError", "Invalid filename"},
      {{FailureKind::too_many_open_files}, 4, "EInOutError", "Too many open files"},
      {{FailureKind::access_denied}, 5, "EInOutError", "Access denied"},
      {{FailureKind::invalid_handle}, 6, "EInOutError", "Invalid file handle"},
      {{FailureKind::invalid_drive}, 15, "EInOutError", "Invalid drive specified"},
      {{FailureKind::disk_full}, 101, "EInOutError", "Disk Full"},
      {{FailureKind::not_open_for_input}, 104, "EInOutError", "File not open for input"},
      {{FailureKind::invalid_input}, 106, "EInOutError", "Invalid input"},
      {{FailureKind::unlisted, 5}, 1005, "EInOutError", "Unknown Run-Time error : 1005"},
      {{FailureKind::unlisted, 104}, 1104, "EInOutError", "Unknown Run-Time error : 1104"},
      {{FailureKind::unlisted, 0}, 1000, "EInOutError", "Unknown Run-Time error : 1000"},
      {{FailureKind::unlisted, -993}, 7, "EInOutError", "Unknown Run-Time error : 007"},
      {{FailureKind::unlisted, -979}, 21, "EInOutError", "Unknown Run-Time error : 021"},
      {{FailureKind::unlisted, 2147483647},
       2147484647LL,
       "EInOutError",
       "Unknown Run-Time error : 2147484647"},
      {{FailureKind::invalid_operation}, 0, "EInvalidOp", "Invalid floating point operation"},
      {{FailureKind::division_by_zero}, 0, "EZeroDivide", "Floating point division by zero"},
      {{FailureKind::overflow}, 0, "EOverflow", "Floating point overflow"},
      {{FailureKind::none}, 0, "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    EXPECT_EQ(row.error.number(), row.number);
    // The text is looked up from the kind and the system code, not from the number, which is 0 for
    // all three floating point faults and for none alike.
    const console::FailureText text = console::failure_text(row.error.kind, row.error.system_code);
    EXPECT_EQ(text.class_name, row.class_name);
    EXPECT_EQ(text.message.view(), row.message);
  }
}

}  // namespace

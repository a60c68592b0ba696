// Every step of a program that can fail names its own source line in the
// report: each entry, each computation that faults, each result line by its
// display or by its write. The line is found in the program's source by the
// text of the step (and, for a step written in several places, which of
// them), so the table holds as the sources change.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "dialogue.hpp"

namespace program_test {
namespace {

struct Step {
  const char* program;
  const char* source;  // as the report names it
  const char* text;    // what the step's line holds
  int occurrence;      // which line holding it: 1 for the first
  const char* input;
  const char* class_line;
  // How the step's write is made to fail, after `written` bytes: stdout
  // closed while the program waits for an entry (the rest of the input,
  // `input_after`, is fed then), or, where no entry comes between the step
  // and the write before it, a pipe with room for those bytes only, whose
  // reader then goes; or a regular file that the file-size limit stops at
  // those bytes, so that the step's write is taken only in part.
  enum Cut { none, closed, full, file_size } cut = none;
  std::size_t written = 0;
  const char* input_after = "";
};

const char* const invalid_input = "EInOutError: Invalid input";
const char* const invalid_op = "EInvalidOp: Invalid floating point operation";
const char* const zero_divide = "EZeroDivide: Floating point division by zero";
const char* const overflow = "EOverflow: Floating point overflow";
const char* const disk_full = "EInOutError: Disk Full";

const Step steps[] = {
    {"dayfare", "rental/dayfare.cpp", "JOUR = ask_integer(", 1, "abc\n", invalid_input},
    {"dayfare", "rental/dayfare.cpp", "KM = ask_real(", 1, "1\nabc\n", invalid_input},
    {"dayfare", "rental/dayfare.cpp", "KM = ask_real(", 1, "", disk_full, Step::closed, 28, "1\n"},
    {"dayfare", "rental/dayfare.cpp", "write_text(", 1, "1\n", disk_full, Step::closed, 53, "1\n"},
    {"dayfare", "rental/dayfare.cpp", "write_line(", 1, "1\n1\n", disk_full, Step::full, 78},

    {"duofare", "rental/duofare.cpp", "JOUR = ask_integer(", 1, "abc\n", invalid_input},
    {"duofare", "rental/duofare.cpp", "KM = ask_real(", 1, "1\nabc\n", invalid_input},
    {"duofare", "rental/duofare.cpp", "CODEVOITURE = ask_integer(", 1, "1\n1\nabc\n",
     invalid_input},
    {"duofare", "rental/duofare.cpp", "KM = ask_real(", 1, "", disk_full, Step::closed, 8, "1\n"},
    {"duofare", "rental/duofare.cpp", "CODEVOITURE = ask_integer(", 1, "1\n", disk_full,
     Step::closed, 13, "1\n"},
    {"duofare", "rental/duofare.cpp", "1.2 * KM", 1, "1\n1.6e308\n2\n", overflow},
    {"duofare", "rental/duofare.cpp", "write_text(", 1, "1\n1\n", disk_full, Step::closed, 31,
     "1\n"},
    {"duofare", "rental/duofare.cpp", "write_text(", 1, "", disk_full, Step::closed, 8, "31\n"},
    {"duofare", "rental/duofare.cpp", "write_line(format_amount_pattern", 1, "1\nnan\n1\n",
     invalid_op},
    {"duofare", "rental/duofare.cpp", "write_line(format_amount_pattern", 1, "40\n", disk_full,
     Step::full, 33},
    {"duofare", "rental/duofare.cpp", "write_line(\"erreur", 1, "1\n1\n", disk_full, Step::closed,
     31, "3\n"},

    {"quadfare", "rental/quadfare.cpp", "JOUR = ask_integer(", 1, "abc\n", invalid_input},
    {"quadfare", "rental/quadfare.cpp", "CODE = ask_integer(", 1, "1\nabc\n", invalid_input},
    {"quadfare", "rental/quadfare.cpp", "KM = ask_real(", 1, "1\n1\nabc\n", invalid_input},
    {"quadfare", "rental/quadfare.cpp", "CODE = ask_integer(", 1, "", disk_full, Step::closed, 7,
     "1\n"},
    {"quadfare", "rental/quadfare.cpp", "KM = ask_real(", 1, "1\n", disk_full, Step::closed, 14,
     "1\n"},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 1, "", disk_full, Step::closed, 7,
     "31\n"},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 2, "1\n1\nnan\n", invalid_op},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 2, "1\n3\nnan\n", invalid_op},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 3, "1\n2\nnan\n", invalid_op},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 4, "1\n4\nnan\n", invalid_op},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 2, "1\n1\n", disk_full, Step::closed,
     19, "1\n"},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 3, "1\n2\n", disk_full, Step::closed,
     19, "1\n"},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 4, "1\n4\n", disk_full, Step::closed,
     19, "1\n"},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"erreur", 1, "1\n5\n", disk_full, Step::closed,
     19, "1\n"},

    {"hometax", "tax/hometax.cpp", "SH = ask_real(", 1, "abc\n", invalid_input},
    {"hometax", "tax/hometax.cpp", "SF = ask_real(", 1, "1\nabc\n", invalid_input},
    {"hometax", "tax/hometax.cpp", "NBENF = ask_real(", 1, "1\n1\nabc\n", invalid_input},
    {"hometax", "tax/hometax.cpp", "SF = ask_real(", 1, "", disk_full, Step::closed, 21, "1\n"},
    {"hometax", "tax/hometax.cpp", "NBENF = ask_real(", 1, "1\n", disk_full, Step::closed, 42,
     "1\n"},
    {"hometax", "tax/hometax.cpp", "R = SH + SF", 1, "1e308\n1e308\n", overflow},
    {"hometax", "tax/hometax.cpp", "R = SH + SF", 1, "inf\n-inf\n", invalid_op},
    {"hometax", "tax/hometax.cpp", "QF = R / PARTS", 1, "1\n1\n-4\n", zero_divide},
    {"hometax", "tax/hometax.cpp", "QF = R / PARTS", 1, "0\n0\n-4\n", invalid_op},
    {"hometax", "tax/hometax.cpp", "QF = R / PARTS", 1, "1e308\n0\n-3.99999999999\n", overflow},
    {"hometax", "tax/hometax.cpp", "QF = R / PARTS", 1, "inf\n0\ninf\n", invalid_op},
    {"hometax", "tax/hometax.cpp", "write_line(\"Quotient", 1, "nan\n0\n1\n", invalid_op},
    {"hometax", "tax/hometax.cpp", "write_line(\"Quotient", 1, "1\n1\n", disk_full, Step::closed,
     55, "1\n"},
    {"hometax", "tax/hometax.cpp", "write_line(\"impots", 1, "1\n1\n1\n", disk_full, Step::full,
     81},

    // A write taken only in part is the failure of its own step, not of the
    // next write, which finds the file already at its limit.
    {"dayfare", "rental/dayfare.cpp", "KM = ask_real(", 1, "1\n1\n", disk_full, Step::file_size,
     40},
    {"dayfare", "rental/dayfare.cpp", "write_text(", 1, "1\n1\n", disk_full, Step::file_size, 60},
    {"duofare", "rental/duofare.cpp", "CODEVOITURE = ask_integer(", 1, "1\n1\n1\n", disk_full,
     Step::file_size, 20},
    {"quadfare", "rental/quadfare.cpp", "KM = ask_real(", 1, "1\n1\n1\n", disk_full,
     Step::file_size, 16},
    {"quadfare", "rental/quadfare.cpp", "write_line(\"prix", 2, "1\n1\n1\n", disk_full,
     Step::file_size, 22},
    {"hometax", "tax/hometax.cpp", "SF = ask_real(", 1, "1\n1\n1\n", disk_full, Step::file_size,
     30},
    {"hometax", "tax/hometax.cpp", "NBENF = ask_real(", 1, "1\n1\n1\n", disk_full, Step::file_size,
     50},
    {"hometax", "tax/hometax.cpp", "write_line(\"Quotient", 1, "1\n1\n1\n", disk_full,
     Step::file_size, 60},
};

// The number of the source line that holds `text` for the `occurrence`th
// time, 0 when there is none.
int source_line(const std::string& source, const std::string& text, int occurrence) {
  const char* root = std::getenv("FARES_TEST_SOURCE_DIR");
  std::ifstream file(std::string(root != nullptr ? root : ".") + "/" + source);
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.find(text) != std::string::npos && --occurrence == 0) return number;
  }
  return 0;
}

// The line the report's frame in main names, 0 when there is none.
int reported_line(const std::string& err, const std::string& source) {
  static const std::regex in_main("  \\$[0-9A-F]{16}  main,  line ([0-9]+) of ([^\r\n]+)\r\n");
  std::smatch m;
  if (!std::regex_search(err, m, in_main) || m[2] != source) return 0;
  return std::stoi(m[1]);
}

TEST(StepLines, EachFailingStepNamesItsOwnLine) {
  if (!reports_source_lines())
    GTEST_SKIP() << "built without source lines (FARES_SOURCE_LINES=OFF)";
  for (const Step& step : steps) {
    const int expected = source_line(step.source, step.text, step.occurrence);
    SCOPED_TRACE(std::string(step.program) + " " + visible(step.input) + " -> " + step.text + " #" +
                 std::to_string(step.occurrence) + ": line " + std::to_string(expected));
    ASSERT_NE(expected, 0) << "no such line in " << step.source;
    // A file-size limit is a POSIX parent's; wine's own processes stand
    // between such a parent and a Windows program.
    if (step.cut == Step::file_size && std::getenv("FARES_TEST_EMULATOR") != nullptr) continue;
    RunSpec how;
    how.input = step.input;
    if (step.cut == Step::closed) {
      how.output_closed_at = step.written;
      how.input_after_close = step.input_after;
    }
    if (step.cut == Step::full) how.output_room = step.written;
    if (step.cut == Step::file_size) {
      how.output = Output::file;
      how.limits = {{RLIMIT_FSIZE, step.written}};
    }
    const Result r = run(program_path(step.program), how);
    if (step.cut == Step::file_size) {
      EXPECT_EQ(r.out.size(), step.written) << visible(r.out);
    }
    EXPECT_EQ(r.status, 217);
    expect_report(r.err, step.class_line, step.source);
    EXPECT_EQ(reported_line(r.err, step.source), expected) << visible(r.err);
  }
}

}  // namespace
}  // namespace program_test

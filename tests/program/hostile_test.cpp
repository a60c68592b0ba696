// Whatever arrives on standard input, and wherever the output goes, a run ends
// as specified: a result, or the failure stop with exit status 217; never a
// crash, a hang or a signal death.
#include <gtest/gtest.h>

#include "dayfare_texts.hpp"
#include "dialogue.hpp"

namespace program_test {
namespace {

using namespace dayfare_texts;

bool is_blank(int byte) {
  return byte <= 0x20 && byte != 0x1A;
}
bool is_digit(int byte) {
  return byte >= '0' && byte <= '9';
}

void expect_run(const Result& r, const std::string& out, const char* failure, const char* source) {
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(visible(r.out), visible(out));
  if (*failure == '\0') {
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_EQ(r.status, 217);
    expect_report(r.err, failure, source);
  }
}

// One byte, then a line end, at an integer entry (dayfare's days), a real
// entry (hometax's first salary) and the closing pause.
TEST(Hostile, EveryByteAtEachKindOfPrompt) {
  const std::string dayfare = program_path("dayfare"), hometax = program_path("hometax");
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE("byte " + std::to_string(b));
    const std::string byte(1, static_cast<char>(b));
    RunSpec how;

    // Integer: a blank is skipped (7 is then the day count), the mark reads 0
    // and leaves the distance at the mark, a digit is the count.
    how.input = byte + "\n7\n2\n\n";
    if (is_blank(b)) {
      expect_run(run(dayfare, how), priced("421.00"), "", "rental/dayfare.cpp");
    } else if (b == 0x1A) {
      expect_run(run(dayfare, how), days + km, invalid, "rental/dayfare.cpp");
    } else if (is_digit(b)) {
      // The digit's days, then 7 km.
      const int whole = (b - '0') * 60 + 3;
      expect_run(run(dayfare, how), priced(std::to_string(whole) + ".50"), "",
                 "rental/dayfare.cpp");
    } else {
      expect_run(run(dayfare, how), days, invalid, "rental/dayfare.cpp");
    }

    // Real: blanks skipped, the mark refused, a digit read.
    how.input = byte + "\n4000\n0\n\n";
    const std::string salaries = "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : ";
    if (is_blank(b)) {
      expect_run(run(hometax, how),
                 salaries + line("Quotient familial : 2000.00") + line("impots : 0.00"), "",
                 "tax/hometax.cpp");
    } else if (is_digit(b)) {
      // The digit and 4000 over two shares.
      const int twice = (b - '0') + 4000;
      const std::string quotient = std::to_string(twice / 2) + (twice % 2 ? ".50" : ".00");
      expect_run(run(hometax, how),
                 salaries + line("Quotient familial : " + quotient) + line("impots : 0.00"), "",
                 "tax/hometax.cpp");
    } else {
      expect_run(run(hometax, how), "Sal.Homme (annuel) : ", invalid, "tax/hometax.cpp");
    }

    // The closing pause takes any byte.
    how.input = "1\n1\n" + byte + "\n";
    expect_run(run(dayfare, how), priced("60.50"), "", "rental/dayfare.cpp");
  }
}

TEST(Hostile, LongInputs) {
  const std::string dayfare = program_path("dayfare");
  RunSpec how;
  how.input = std::string(1000000, '0') + "\n3\n\n";
  expect_run(run(dayfare, how), priced("1.50"), "", "rental/dayfare.cpp");
  how.input = std::string(1000000, '7') + "\n";
  expect_run(run(dayfare, how), days, invalid, "rental/dayfare.cpp");
  how.input = std::string(1000000, '\n') + "2\n" + std::string(1000000, '\n') + "12.5\n\n";
  expect_run(run(dayfare, how), priced("126.25"), "", "rental/dayfare.cpp");

  // A line of 100 MB to discard, against a short one: memory does not grow.
  RunSpec small;
  // No line for the closing pause: the program waits there, is measured, and
  // ends at the end of input.
  small.input = "2 x\n12.5\n";
  small.measure_after = price;
  const Result short_line = run(dayfare, small);
  expect_run(short_line, priced("126.25"), "", "rental/dayfare.cpp");
  RunSpec long_input;
  long_input.input = "2 ";
  long_input.repeated = {{std::string(1 << 20, 'x'), 100}, {"\n12.5\n", 1}};
  long_input.measure_after = price;
  const Result long_line = run(dayfare, long_input);
  expect_run(long_line, priced("126.25"), "", "rental/dayfare.cpp");
  EXPECT_GT(short_line.peak_kib, 0);
  EXPECT_LT(long_line.peak_kib, short_line.peak_kib + 512) << "peak KiB grew with the input";
}

// The same long input from a regular file, which fills the input buffer at
// each read: a 12 MiB line to discard, then blank lines up to an entry that
// straddles the 20 MiB mark, where one refill of the buffer (of any size that
// divides it, 256 KiB today) ends and the next begins.
TEST(Hostile, LongRegularFile) {
  constexpr std::size_t mib = std::size_t{1} << 20;
  RunSpec how;
  how.input_kind = Input::file;
  how.input = "2 " + std::string(12 * mib, 'x') + "\n";
  how.input += std::string(20 * mib - 2 - how.input.size(), '\n') + "12.5\n\n";
  expect_run(run(program_path("dayfare"), how), priced("126.25"), "", "rental/dayfare.cpp");
}

TEST(Hostile, OneBytePerWrite) {
  RunSpec how;
  how.input = "\r\n 2 \r\n12.5\r\n\r\n";
  how.write_size = 1;
  expect_run(run(program_path("dayfare"), how), priced("126.25"), "", "rental/dayfare.cpp");
  how.input = "1\r";  // a CR alone, its LF never comes: the input ends
  expect_run(run(program_path("dayfare"), how), days + km, invalid, "rental/dayfare.cpp");
}

TEST(Hostile, StandardInputUnusable) {
  RunSpec how;
  how.input_kind = Input::closed;
  expect_run(run(program_path("duofare"), how), "jours = ", "EInOutError: Invalid file handle",
             "rental/duofare.cpp");
  // Linux refuses to read a directory (EISDIR: access denied); wine reports a
  // handle that cannot be read.
  how.input_kind = Input::directory;
  const bool windows = std::getenv("FARES_TEST_EMULATOR") != nullptr;
  expect_run(run(program_path("duofare"), how), "jours = ",
             windows ? "EInOutError: Invalid file handle" : "EInOutError: Access denied",
             "rental/duofare.cpp");
}

TEST(Hostile, StandardOutputClosed) {
  RunSpec how;
  how.input = "1\n1\n\n";
  how.output = Output::closed;
  Result r = run(program_path("quadfare"), how);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 217);
  expect_report(r.err, "EInOutError: Disk Full", "rental/quadfare.cpp");
  // With standard error closed too the report has nowhere to go; the status
  // says it. Under wine the descriptors closed for the program may be taken by
  // wine's own files before the program starts, so this case is Linux's.
  if (std::getenv("FARES_TEST_EMULATOR") != nullptr) return;
  how.stderr_closed = true;
  r = run(program_path("quadfare"), how);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 217);
}

TEST(Hostile, ArgumentsAreIgnored) {
  RunSpec how;
  how.input = "2\n12.5\n\n";
  how.arguments = {"--help", "-v", "12", "", "$(ls)"};
  expect_run(run(program_path("dayfare"), how), priced("126.25"), "", "rental/dayfare.cpp");
}

}  // namespace
}  // namespace program_test

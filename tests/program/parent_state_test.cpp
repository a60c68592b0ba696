// Whatever the parent leaves behind (signals blocked or ignored, a file-size
// limit, a signal sent at a prompt, an unreadable standard input), a run still
// ends in its result or in the failure report with exit status 217.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>

#include "dialogue.hpp"

namespace program_test {
namespace {

const char* const invalid_op = "EInvalidOp: Invalid floating point operation";

// The signal state and limits are those of a POSIX parent; wine's own
// processes stand between such a parent and a Windows program.
bool emulated() {
  return std::getenv("FARES_TEST_EMULATOR") != nullptr;
}

void expect_failure(const Result& r, const std::string& out, const char* class_line,
                    const char* source, Lines lines = Lines::as_built) {
  EXPECT_EQ(r.signal, 0) << "killed by a signal";
  EXPECT_EQ(r.status, 217);
  EXPECT_EQ(visible(r.out), visible(out));
  expect_report(r.err, class_line, source, lines);
}

// The programs' sanitizers, as the build lists them: none in a plain build.
bool sanitized() {
  const char* sanitizers = std::getenv("FARES_TEST_SANITIZE");
  return sanitizers != nullptr && *sanitizers != '\0';
}

// A fault whatever the parent did with SIGFPE: the report, then the pending
// label, in quadfare's display of a NaN and hometax's division by zero shares.
TEST(ParentState, FloatingPointFaultWhateverSigfpeWasLeft) {
  if (emulated()) GTEST_SKIP() << "POSIX signal state";
  struct Left {
    const char* name;
    std::vector<int> blocked, ignored;
  };
  const Left table[] = {
      {"blocked", {SIGFPE}, {}},
      {"ignored", {}, {SIGFPE}},
      {"blocked and ignored", {SIGFPE}, {SIGFPE}},
  };
  for (const Left& left : table) {
    SCOPED_TRACE(left.name);
    RunSpec how;
    how.blocked_signals = left.blocked;
    how.ignored_signals = left.ignored;
    how.input = "1\n1\nnan\n\n";
    expect_failure(run(program_path("quadfare"), how), "jour = code = km = prix = ", invalid_op,
                   "rental/quadfare.cpp");
    how.input = "1\n1\n-4\n\n";
    expect_failure(run(program_path("hometax"), how),
                   "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : ",
                   "EZeroDivide: Floating point division by zero", "tax/hometax.cpp");
  }
}

// A soft stack limit far below what a failure report takes: the report all
// the same. (A sanitized build needs about twice that to start at all.)
TEST(ParentState, SmallStackLimit) {
  if (emulated()) GTEST_SKIP() << "POSIX resource limits";
  RunSpec how;
  how.input = "1\n1\nnan\n\n";
  how.soft_limits = {{RLIMIT_STACK, sanitized() ? 32 << 10 : 16 << 10}};
  expect_failure(run(program_path("quadfare"), how), "jour = code = km = prix = ", invalid_op,
                 "rental/quadfare.cpp");
  how.input = "abc\n";
  expect_failure(run(program_path("quadfare"), how), "jour = ", "EInOutError: Invalid input",
                 "rental/quadfare.cpp");
}

// A hard stack limit that a dialogue fits in but the line look-up does not:
// a whole report all the same, then the pending label. A fault is reported
// from a stack of the program's own, with its lines; a failed entry from what
// is left of the program's stack, its back-trace line the address alone. Each
// row runs several times: where the stack begins varies from run to run. (A
// sanitized build needs about twice that stack to start at all.)
TEST(ParentState, SmallHardStackLimit) {
  if (emulated()) GTEST_SKIP() << "POSIX resource limits";
  struct Row {
    const char* program;
    const char* input;
    const char* out;
    const char* class_line;
    const char* source;
    Lines lines;
    unsigned long file_size = 0;  // when set, output to a file that may grow this far
  };
  const Row table[] = {
      {"hometax", "nan\n0\n1\n",
       "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : Quotient familial : ", invalid_op,
       "tax/hometax.cpp", Lines::as_built},
      {"quadfare", "1\n1\nnan\n\n", "jour = code = km = prix = ", invalid_op, "rental/quadfare.cpp",
       Lines::as_built},
      {"hometax", "1\n1\n-4\n", "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : ",
       "EZeroDivide: Floating point division by zero", "tax/hometax.cpp", Lines::as_built},
      {"dayfare", "abc\n", "entrer le nombre de jours = ", "EInOutError: Invalid input",
       "rental/dayfare.cpp", Lines::none},
      {"hometax", "1\n1\n1\n", "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : ",
       "EInOutError: Disk Full", "tax/hometax.cpp", Lines::none, 55},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.program) + " " + row.input);
    RunSpec how;
    how.limits = {{RLIMIT_STACK, sanitized() ? 32 << 10 : 16 << 10}};
    if (row.file_size != 0) {
      how.limits.emplace_back(RLIMIT_FSIZE, row.file_size);
      how.output = Output::file;
    }
    how.input = row.input;
    for (int i = 0; i < 5; ++i) {
      expect_failure(run(program_path(row.program), how), row.out, row.class_line, row.source,
                     row.lines);
    }
  }
}

// A write cut short by the file-size limit is a write not completed in full.
TEST(ParentState, FileSizeLimitIsAFailedWrite) {
  if (emulated()) GTEST_SKIP() << "POSIX resource limits";
  RunSpec how;
  how.input = "1\n1\n\n";
  how.limits = {{RLIMIT_FSIZE, 0}};
  how.output = Output::file;
  expect_failure(run(program_path("dayfare"), how), "", "EInOutError: Disk Full",
                 "rental/dayfare.cpp");

  // The report itself cut short: nothing on standard error, still 217.
  how.output = Output::pipe;
  how.stderr_file = true;
  how.input = "abc\n";
  const Result r = run(program_path("dayfare"), how);
  EXPECT_EQ(r.signal, 0) << "killed by a signal";
  EXPECT_EQ(r.status, 217);
  EXPECT_EQ(r.out, "entrer le nombre de jours = ");
  EXPECT_EQ(r.err, "");
}

// Standard input left non-blocking and no descriptor left to open, so that
// poll refuses to wait (EINVAL): the program still waits for its input without
// spinning, within a CPU-time limit shorter than the wait.
TEST(ParentState, NonBlockingInputWithNoDescriptorsLeft) {
  if (emulated()) GTEST_SKIP() << "POSIX descriptors";
  if (sanitized()) GTEST_SKIP() << "a dynamically linked program cannot start without descriptors";
  RunSpec how;
  how.input = "2\n3\n\n";
  how.feed_delay_ms = 1500;
  how.nonblocking_stdio = true;
  how.limits = {{RLIMIT_NOFILE, 0}, {RLIMIT_CPU, 1}};
  const Result r = run(program_path("dayfare"), how);
  EXPECT_EQ(r.signal, 0) << "killed by a signal";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(visible(r.out), visible("entrer le nombre de jours = entrer le nombre de km = "
                                    "le prix de la location = 121.50\r\n"));
  EXPECT_EQ(r.err, "");
}

// Standard input and output left non-blocking, the input arriving a byte at
// a time: the program waits for each and goes on, the same dialogue.
TEST(ParentState, NonBlockingStandardInputAndOutput) {
  if (emulated()) GTEST_SKIP() << "POSIX descriptors";
  RunSpec how;
  how.nonblocking_stdio = true;
  how.input = "2\n12.5\n\n";
  how.write_size = 1;
  const Result r = run(program_path("dayfare"), how);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(visible(r.out), visible("entrer le nombre de jours = entrer le nombre de km = "
                                    "le prix de la location = 126.25\r\n"));
  EXPECT_EQ(r.err, "");
}

// A SIGFPE from another process is no floating-point fault: the system's
// default end, no report.
TEST(ParentState, SigfpeSentFromOutsideIsNoFault) {
  if (emulated()) GTEST_SKIP() << "POSIX signals";
  const std::pair<const char*, const char*> table[] = {{"duofare", "jours = "},
                                                       {"hometax", "Sal.Homme (annuel) : "}};
  for (const auto& [program, prompt] : table) {
    SCOPED_TRACE(program);
    RunSpec how;
    how.signal_after = prompt;
    how.signal_to_send = SIGFPE;
    const Result r = run(program_path(program), how);
    EXPECT_EQ(r.signal, SIGFPE);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, prompt);
  }
}

// Each read error shows its own message.
TEST(ParentState, ReadErrorsShowTheirOwnMessage) {
  if (emulated()) GTEST_SKIP() << "POSIX descriptors";
  struct Case {
    Input input;
    const char* class_line;
  };
  const Case table[] = {
      {Input::closed, "EInOutError: Invalid file handle"},
      {Input::directory, "EInOutError: Access denied"},
      {Input::write_only, "EInOutError: File not open for input"},
      {Input::reset_socket, "EInOutError: Unknown Run-Time error : 1104"},  // ECONNRESET
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.class_line);
    RunSpec how;
    how.input_kind = c.input;
    expect_failure(run(program_path("duofare"), how), "jours = ", c.class_line,
                   "rental/duofare.cpp");
  }
}

}  // namespace
}  // namespace program_test

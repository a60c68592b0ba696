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
                    const char* source) {
  EXPECT_EQ(r.signal, 0) << "killed by a signal";
  EXPECT_EQ(r.status, 217);
  EXPECT_EQ(visible(r.out), visible(out));
  expect_report(r.err, class_line, source);
}

// A whole dialogue: its text, nothing on standard error, exit status 0.
void expect_whole_dialogue(const Result& r, const std::string& out) {
  EXPECT_EQ(r.signal, 0) << "killed by a signal";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(visible(r.out), visible(out));
  EXPECT_EQ(r.err, "");
}

// The programs' sanitizers, as the build lists them: none in a plain build.
bool sanitized() {
  const char* sanitizers = std::getenv("FARES_TEST_SANITIZE");
  return sanitizers != nullptr && *sanitizers != '\0';
}

// What a parent can leave of SIGFPE besides its default.
struct SigfpeLeft {
  const char* name;
  std::vector<int> blocked, ignored;
};
const SigfpeLeft sigfpe_left[] = {
    {"blocked", {SIGFPE}, {}},
    {"ignored", {}, {SIGFPE}},
    {"blocked and ignored", {SIGFPE}, {SIGFPE}},
};

// A fault whatever the parent did with SIGFPE: the report, then the pending
// label, in quadfare's display of a NaN and hometax's division by zero shares.
TEST(ParentState, FloatingPointFaultWhateverSigfpeWasLeft) {
  if (emulated()) GTEST_SKIP() << "POSIX signal state";
  for (const SigfpeLeft& left : sigfpe_left) {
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
// the same. (A sanitized build needs about twice that to start at all.) The
// environment lies on the program's stack: the test sets it, none, so that
// what the caller exported does not take the dialogue's room.
TEST(ParentState, SmallStackLimit) {
  if (emulated()) GTEST_SKIP() << "POSIX resource limits";
  RunSpec how;
  how.environment_alone = true;
  how.input = "1\n1\nnan\n\n";
  how.soft_limits = {{RLIMIT_STACK, sanitized() ? 32 << 10 : 16 << 10}};
  expect_failure(run(program_path("quadfare"), how), "jour = code = km = prix = ", invalid_op,
                 "rental/quadfare.cpp");
  how.input = "abc\n";
  expect_failure(run(program_path("quadfare"), how), "jour = ", "EInOutError: Invalid input",
                 "rental/quadfare.cpp");
}

// The hard stack limit of SmallHardStackLimit: one that a dialogue fits in
// but the line look-up would not. (A sanitized build needs about twice that
// stack to start at all.)
unsigned long small_hard_stack_limit() {
  return sanitized() ? 32 << 10 : 16 << 10;
}

// A run under that limit whose environment is the test's own, nothing of the
// caller's: one variable whose value is `size` bytes, or none for 0. The
// environment lies on the program's stack: its size is room taken from the
// program.
RunSpec under_small_hard_stack_limit(std::size_t size) {
  RunSpec how;
  how.limits = {{RLIMIT_STACK, small_hard_stack_limit()}};
  how.environment_alone = true;
  if (size != 0) how.environment = {"PAD=" + std::string(size, 'x')};
  return how;
}

// Whether a whole dialogue of `program` ends as one does under that limit,
// with an environment of `size` bytes. What it prints is checked elsewhere.
bool whole_dialogue_fits(const std::string& program, std::size_t size, bool fixed_addresses) {
  const std::pair<std::string, const char*> whole_input[] = {
      {"dayfare", "2\n3\n\n"}, {"quadfare", "1\n1\n1\n\n"}, {"hometax", "1000\n1000\n1\n\n"}};
  RunSpec how = under_small_hard_stack_limit(size);
  how.fixed_addresses = fixed_addresses;
  for (const auto& [name, input] : whole_input) {
    if (name == program) how.input = input;
  }
  EXPECT_FALSE(how.input.empty()) << "no whole dialogue of " << program;
  const Result r = run(program_path(program.c_str()), how);
  return r.signal == 0 && r.status == 0 && r.err.empty();
}

// The largest environment, in steps of 256 bytes, under which a whole
// dialogue of `program` still fits, addresses fixed: what is left of the
// stack then is too little for a report written where the program stopped.
std::size_t largest_fitting_environment(const std::string& program) {
  constexpr std::size_t step = 256;
  std::size_t size = 0;
  while (size + step < small_hard_stack_limit() &&
         whole_dialogue_fits(program, size + step, true)) {
    size += step;
  }
  return size;
}

// Under the small hard stack limit every stop moves to a stack of the
// program's own, so each report is whole, with its lines, then the pending
// label. First with no environment, where a whole dialogue of each program
// must fit, each row several times, as where the stack begins varies from run
// to run; then, addresses fixed, with the largest environment under which the
// program's whole dialogue fits.
TEST(ParentState, SmallHardStackLimit) {
  if (emulated()) GTEST_SKIP() << "POSIX resource limits";
  struct Row {
    const char* program;
    const char* input;
    const char* out;
    const char* class_line;
    const char* source;
    unsigned long file_size = 0;  // when set, output to a file that may grow this far
  };
  const Row table[] = {
      {"hometax", "nan\n0\n1\n",
       "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : Quotient familial : ", invalid_op,
       "tax/hometax.cpp"},
      {"quadfare", "1\n1\nnan\n\n", "jour = code = km = prix = ", invalid_op,
       "rental/quadfare.cpp"},
      {"hometax", "1\n1\n-4\n", "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : ",
       "EZeroDivide: Floating point division by zero", "tax/hometax.cpp"},
      {"dayfare", "abc\n", "entrer le nombre de jours = ", "EInOutError: Invalid input",
       "rental/dayfare.cpp"},
      {"hometax", "1\n1\n1\n", "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : ",
       "EInOutError: Disk Full", "tax/hometax.cpp", 55},
  };
  for (const char* program : {"dayfare", "quadfare", "hometax"}) {
    SCOPED_TRACE(std::string(program) + ", no environment");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(whole_dialogue_fits(program, 0, false));
  }
  if (HasFailure()) return;
  for (const Row& row : table) {
    const std::string name = std::string(row.program) + " " + row.input;
    for (const std::size_t size : {std::size_t{0}, largest_fitting_environment(row.program)}) {
      RunSpec how = under_small_hard_stack_limit(size);
      how.fixed_addresses = size != 0;
      if (row.file_size != 0) {
        how.limits.emplace_back(RLIMIT_FSIZE, row.file_size);
        how.output = Output::file;
      }
      how.input = row.input;
      SCOPED_TRACE(name + ", an environment of " + std::to_string(size) + " bytes");
      for (int i = 0; i < (how.fixed_addresses ? 1 : 5); ++i) {
        expect_failure(run(program_path(row.program), how), row.out, row.class_line, row.source);
      }
    }
  }
}

// The environment lies on the program's stack: under a fixed hard stack
// limit, the larger it is, the less room is left, down to none. At every
// size where a whole dialogue still ends with 0, an invalid entry and a
// failed write end in a whole report and 217. The addresses are fixed, so
// that each size always leaves the same room; they step by 256 bytes, far
// less than the band of some 2 KiB where a dialogue fitted and a report
// written on what was left of the program's stack did not.
TEST(ParentState, StopWhereverTheDialogueFits) {
  if (emulated()) GTEST_SKIP() << "POSIX resource limits";
  constexpr std::size_t limit = 64 << 10, step = 256;
  const std::string duofare = program_path("duofare");
  RunSpec how;
  how.limits = {{RLIMIT_STACK, limit}};
  how.fixed_addresses = true;
  const auto environment = [&](std::size_t size) {
    how.environment = {"BIG=" + std::string(size, 'x')};
  };
  const auto dialogue_fits = [&](std::size_t size) {
    environment(size);
    how.output = Output::pipe;
    how.input = "12\n250\n1\n\n";
    const Result r = run(duofare, how);
    return r.status == 0 &&
           r.out == "jours = km = code de voiture = le prix de la location = 965.00\r\n";
  };
  // Not every size below the last that fits fits too (where the stack's top
  // falls changes what the start-up takes): each is tried.
  std::size_t fitting = 0;
  for (std::size_t size = 0; size < limit && !HasFailure(); size += step) {
    if (!dialogue_fits(size)) continue;
    ++fitting;
    SCOPED_TRACE("an environment of " + std::to_string(size) + " more bytes");
    how.output = Output::pipe;
    how.input = "abc\n";
    expect_failure(run(duofare, how), "jours = ", "EInOutError: Invalid input",
                   "rental/duofare.cpp");
    how.output = Output::dev_full;
    how.input = "12\n";
    expect_failure(run(duofare, how), "", "EInOutError: Disk Full", "rental/duofare.cpp");
  }
  EXPECT_GT(fitting, 0U);
  EXPECT_LT(fitting, limit / step) << "the walk goes beyond the sizes that fit";
}

// No stack limit at all: the report has its lines.
TEST(ParentState, UnlimitedStack) {
  if (emulated()) GTEST_SKIP() << "POSIX resource limits";
  rlimit stack{};
  getrlimit(RLIMIT_STACK, &stack);
  if (stack.rlim_max != RLIM_INFINITY) GTEST_SKIP() << "the hard stack limit is not unlimited";
  if (sanitized()) {
    GTEST_SKIP() << "AddressSanitizer cannot bound an unlimited main stack: it warns on standard "
                    "error at every call that does not return";
  }
  RunSpec how;
  how.soft_limits = {{RLIMIT_STACK, RLIM_INFINITY}};
  how.input = "abc\n";
  expect_failure(run(program_path("quadfare"), how), "jour = ", "EInOutError: Invalid input",
                 "rental/quadfare.cpp");
  how.input = "1\n1\nnan\n";
  expect_failure(run(program_path("quadfare"), how), "jour = code = km = prix = ", invalid_op,
                 "rental/quadfare.cpp");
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
  expect_whole_dialogue(run(program_path("dayfare"), how),
                        "entrer le nombre de jours = entrer le nombre de km = "
                        "le prix de la location = 121.50\r\n");
}

// Standard input and output left non-blocking: the input arriving a byte at
// a time, or the output full when the program first writes, its reader coming
// only later. The program waits for each byte and for room (no failed write)
// and goes on: the same dialogue.
TEST(ParentState, NonBlockingStandardInputAndOutput) {
  if (emulated()) GTEST_SKIP() << "POSIX descriptors";
  struct Row {
    const char* name;
    std::size_t write_size;
    unsigned output_drained_after_ms;
  };
  const Row table[] = {{"input a byte at a time", 1, 0}, {"output full for a while", 0, 300}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    RunSpec how;
    how.nonblocking_stdio = true;
    how.input = "2\n12.5\n\n";
    how.write_size = row.write_size;
    how.output_drained_after_ms = row.output_drained_after_ms;
    expect_whole_dialogue(run(program_path("dayfare"), how),
                          "entrer le nombre de jours = entrer le nombre de km = "
                          "le prix de la location = 126.25\r\n");
  }
}

// No descriptor left to open beyond the standard three, or none at all: the
// line look-up cannot read the program's file, and the report carries the
// address alone.
TEST(ParentState, NoDescriptorForTheLookUp) {
  if (emulated()) GTEST_SKIP() << "POSIX descriptors";
  if (sanitized()) GTEST_SKIP() << "a dynamically linked program cannot start without descriptors";
  for (unsigned long open_files = 0; open_files <= 3; ++open_files) {
    SCOPED_TRACE("RLIMIT_NOFILE " + std::to_string(open_files));
    RunSpec how;
    how.limits = {{RLIMIT_NOFILE, open_files}};
    how.input = "abc\n";
    const Result r = run(program_path("duofare"), how);
    EXPECT_EQ(r.signal, 0) << "killed by a signal";
    EXPECT_EQ(r.status, 217);
    EXPECT_EQ(r.out, "jours = ");
    expect_report(r.err, "EInOutError: Invalid input", "rental/duofare.cpp", Lines::none);
  }
}

// A SIGFPE from another process is no floating-point fault: no report, and
// the effect the parent left, as for any other signal sent from outside: the
// system's default end, or nothing when the parent left it ignored or blocked.
TEST(ParentState, SigfpeSentFromOutsideIsNoFault) {
  if (emulated()) GTEST_SKIP() << "POSIX signals";
  const std::pair<const char*, const char*> table[] = {{"duofare", "jours = "},
                                                       {"hometax", "Sal.Homme (annuel) : "}};
  for (const auto& [program, prompt] : table) {
    SCOPED_TRACE(program);
    RunSpec how;
    how.signal_after = prompt;
    how.signal_to_send = SIGFPE;
    how.killed_after_ms = 10000;  // a handler that sends itself the signal again hangs
    const Result r = run(program_path(program), how);
    EXPECT_EQ(r.signal, SIGFPE);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, prompt);
  }
}

// The same at duofare's closing pause, the parent having left SIGFPE ignored,
// blocked, or both: the signal changes nothing, the pause ends with the input.
TEST(ParentState, SigfpeSentFromOutsideKeepsWhatTheParentLeft) {
  if (emulated()) GTEST_SKIP() << "POSIX signals";
  const std::string priced = "jours = km = code de voiture = le prix de la location = 965.00\r\n";
  for (const SigfpeLeft& left : sigfpe_left) {
    SCOPED_TRACE(left.name);
    RunSpec how;
    how.blocked_signals = left.blocked;
    how.ignored_signals = left.ignored;
    how.input = "12\n250\n1\n";  // the pause's line comes after the signal: the end of input
    how.signal_after = priced;
    how.signal_to_send = SIGFPE;
    how.killed_after_ms = 10000;  // a handler that sends itself the signal again hangs
    expect_whole_dialogue(run(program_path("duofare"), how), priced);
  }
}

// A SIGFPE the parent sent while it kept it blocked is pending when the
// program starts, and delivered once the program unblocks it for its faults:
// it has no effect, as the parent left it.
TEST(ParentState, SigfpePendingAtStartKeepsWhatTheParentLeft) {
  if (emulated()) GTEST_SKIP() << "POSIX signals";
  RunSpec how;
  how.blocked_signals = {SIGFPE};
  how.pending_signals = {SIGFPE};
  how.killed_after_ms = 10000;
  how.input = "12\n250\n1\n\n";
  expect_whole_dialogue(run(program_path("duofare"), how),
                        "jours = km = code de voiture = le prix de la location = 965.00\r\n");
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

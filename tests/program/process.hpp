// Runs a built program as a real process: exact stdin bytes through a pipe,
// stdout and stderr collected through pipes (or pointed elsewhere), the exit
// status. FARES_TEST_EMULATOR, when set, is put in front of the program (a
// Windows build runs under wine that way).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace program_test {

enum class Output {
  pipe,         // collected
  merged,       // stdout and stderr on one pipe, in the order written
  dev_full,     // /dev/full: every write fails
  closed,       // descriptor closed
  reader_gone,  // a pipe whose reading end is closed before the program starts
  file,         // a regular file, read back after the run
};

enum class Input {
  pipe,          // the bytes of `input`, then the end
  file,          // a regular file holding the same bytes (and `repeated`)
  closed,        // descriptor closed
  directory,     // a directory opened for reading
  write_only,    // /dev/null opened for writing only
  reset_socket,  // a stream socket whose peer closed with data unread: reads fail
};

struct RunSpec {
  std::string input;
  Input input_kind = Input::pipe;
  Output output = Output::pipe;
  bool stderr_closed = false;
  bool stderr_file = false;  // standard error to a regular file, read back after the run
  std::vector<std::string> environment;  // NAME=value, added to a locale-free environment
  // When set, the program's environment is `environment` alone, nothing of
  // the test's own: a run whose room depends on its size does not depend on
  // what the caller exported.
  bool environment_alone = false;
  std::vector<std::string> arguments;
  // When set, stdin is these pieces, each written the given number of times
  // after `input`: large inputs without holding them in memory.
  std::vector<std::pair<std::string, std::size_t>> repeated;
  // When set, stdin is written in pieces of this size, 1 ms apart.
  std::size_t write_size = 0;
  // When set, nothing is written to stdin for this long.
  unsigned feed_delay_ms = 0;
  // When set, stdin stays open after the input until stdout shows this text;
  // the peak resident size is read then, while the program waits.
  std::string measure_after;
  // What the parent leaves to the program: signals blocked or ignored, and
  // resource limits (RLIMIT_FSIZE, RLIMIT_STACK...) set soft and hard.
  std::vector<int> blocked_signals;
  std::vector<int> ignored_signals;
  std::vector<int> pending_signals;  // sent while blocked, before exec: pending at start
  std::vector<std::pair<int, unsigned long>> limits;
  std::vector<std::pair<int, unsigned long>> soft_limits;  // the hard limit left as it is
  bool nonblocking_stdio = false;                          // stdin and stdout left with O_NONBLOCK
  bool fixed_addresses = false;  // address randomisation off, as `setarch -R` leaves it
  // When set, once stdout shows signal_after, this signal is sent to the
  // program (stdin stays open until then).
  std::string signal_after;
  int signal_to_send = 0;
  // When set, stdout is closed once it has shown this many bytes, and only
  // then is `input_after_close` fed: the next write fails at a chosen step.
  std::size_t output_closed_at = 0;
  std::string input_after_close;
  // When set, stdout is a full pipe but for this many bytes, whose reader
  // goes once they are written: the write after them fails, though no entry
  // comes between. Nothing of stdout is collected.
  std::size_t output_room = 0;
  // When set, stdout is a pipe left full, whose reader comes only after this
  // long; what the program wrote then is collected, the filling left out.
  unsigned output_drained_after_ms = 0;
  // When set, once stdout shows act_after, `action` runs, and only then is
  // `input_after_action` fed: something done to the program's world while it
  // waits at a prompt.
  std::string act_after;
  std::function<void()> action;
  std::string input_after_action;
  // When set, the program runs in this folder (else in the test's own).
  std::string working_folder;
  // When set, the name the program is given as argv[0], as a shell gives the
  // bare name it found through PATH (else the path it is started by).
  std::string argv0;
  // When set, a program still running after this long is killed (SIGKILL):
  // a hang shows as that signal, not as a test that never ends.
  unsigned killed_after_ms = 0;
};

struct Result {
  std::string out;  // stdout, or stdout and stderr merged
  std::string err;
  int status = -1;  // exit status, or -1 when killed by a signal
  int signal = 0;
  long peak_kib = 0;  // with measure_after: the program's peak resident size (VmHWM)
};

Result run(const std::string& program, const RunSpec& how);

// Path of a program under test, from the environment variable FARES_<NAME>.
std::string program_path(const char* name);

// Whether the failure report carries function, line and file (set by the build).
bool reports_source_lines();

// Fails the current test unless `err` is a failure report for `class_line` whose
// back-trace ends in main of `source`; with `Lines::none`, a report whose one
// back-trace line carries the address alone.
enum class Lines { as_built, none };
void expect_report(const std::string& err, const std::string& class_line, const std::string& source,
                   Lines lines = Lines::as_built);

// Shows control bytes so that a difference in CR LF stands out.
std::string visible(const std::string& bytes);

}  // namespace program_test

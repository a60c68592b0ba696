#include "process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <thread>

extern char** environ;

namespace program_test {
namespace {

std::vector<std::string> base_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // The separator must come from what each test sets, nothing inherited.
    if (entry.rfind("LC_", 0) == 0 || entry.rfind("LANG=", 0) == 0 ||
        entry.rfind("LANGUAGE=", 0) == 0 || entry.rfind("LOCPATH=", 0) == 0) {
      continue;
    }
    env.push_back(entry);
  }
  return env;
}

std::vector<std::string> split_words(const char* text) {
  std::vector<std::string> words;
  std::string word;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    if (*p == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += *p;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& t : texts) list.push_back(t.data());
  list.push_back(nullptr);
  return list;
}

bool read_into(int fd, std::string& sink) {
  char buffer[65536];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  sink.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// The peak resident size of a running process, from /proc (0 when unknown).
long peak_resident_kib(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* status = std::fopen(path.c_str(), "r");
  if (status == nullptr) return 0;
  char text[256];
  long kib = 0;
  while (std::fgets(text, sizeof text, status) != nullptr) {
    if (std::sscanf(text, "VmHWM: %ld kB", &kib) == 1) break;
  }
  std::fclose(status);
  return kib;
}

// Collects stdout and stderr until both end, or until the child has exited
// and what it wrote has been read: a daemon it started (wineserver) may hold
// the pipes open long after.
// `on_output` says when stdout is to be closed. A child still running after
// `killed_after_ms` (when not 0) is killed.
int drain(pid_t pid, int out_fd, int err_fd, Result& result, unsigned killed_after_ms,
          const std::function<bool()>& on_output) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(killed_after_ms);
  bool killed = false;
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = (out_fd >= 0) + (err_fd >= 0);
  int status = 0;
  bool exited = false;
  while (open > 0) {
    const int ready = poll(fds, 2, 50);
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      if (!read_into(fds[i].fd, *sinks[i])) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
      if (on_output() && fds[0].fd >= 0) {
        close(fds[0].fd);
        fds[0].fd = -1;
        --open;
      }
    }
    if (ready == 0 && exited) break;  // exited, and nothing more came
    if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
    if (!exited && !killed && killed_after_ms != 0 && std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);  // not yet waited for: still our child
      killed = true;
    }
  }
  for (pollfd& p : fds) {
    if (p.fd >= 0) close(p.fd);
  }
  if (!exited) waitpid(pid, &status, 0);
  return status;
}

// A path from the project's top, as the build writes it into the line tables;
// neither the root of a POSIX file system nor a Windows drive or share.
bool is_relative(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  return !(path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
}

// A regular file of the run's input, already unlinked, read from its start;
// -1 when it cannot be made.
int input_file(const RunSpec& how) {
  char path[] = "/tmp/fares-stdin-XXXXXX";
  const int fd = mkostemp(path, O_CLOEXEC);
  if (fd < 0) return -1;
  unlink(path);
  const auto put = [fd](const std::string& bytes) {
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  };
  bool written = put(how.input);
  for (const auto& [piece, times] : how.repeated) {
    for (std::size_t i = 0; written && i < times; ++i) written = put(piece);
  }
  if (!written || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// An unlinked regular file open for reading and writing; -1 when it cannot be made.
int scratch_file() {
  char path[] = "/tmp/fares-output-XXXXXX";
  const int fd = mkostemp(path, O_CLOEXEC);
  if (fd >= 0) unlink(path);
  return fd;
}

// The whole content of a scratch file.
std::string read_back(int fd) {
  std::string text;
  if (fd < 0 || lseek(fd, 0, SEEK_SET) != 0) return text;
  while (read_into(fd, text)) {
  }
  close(fd);
  return text;
}

// One end of a stream socket pair whose other end has been closed with bytes
// it never read: a read of this end fails with ECONNRESET.
int reset_socket() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  const char byte = 'x';
  if (write(ends[0], &byte, 1) != 1) return -1;
  close(ends[1]);
  return ends[0];
}

// The descriptors of one run: the parent's ends and the child's, -1 where the
// run has none.
struct Descriptors {
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  int file = -1;       // Input::file
  int socket_in = -1;  // Input::reset_socket
  int out_file = -1;   // Output::file
  int err_file = -1;   // stderr_file
  int pipe_size = 0;   // stdout's pipe, when it is left full
};

// Stdout as a pipe of one page, filled but for the room given; false when it
// cannot be.
bool fill_output_pipe(const RunSpec& how, Descriptors& d) {
  if (how.output_room == 0 && how.output_drained_after_ms == 0) return true;
  fcntl(d.out[1], F_SETPIPE_SZ, 4096);
  d.pipe_size = fcntl(d.out[1], F_GETPIPE_SZ);
  if (d.pipe_size < static_cast<int>(how.output_room)) return false;
  const std::string filler(static_cast<std::size_t>(d.pipe_size) - how.output_room, '.');
  return write(d.out[1], filler.data(), filler.size()) == static_cast<ssize_t>(filler.size());
}

// Every descriptor the run asks for; false when one cannot be had.
bool open_descriptors(const RunSpec& how, Descriptors& d) {
  if (pipe2(d.in, O_CLOEXEC) != 0) return false;
  if (how.input_kind == Input::file && (d.file = input_file(how)) < 0) return false;
  if (how.input_kind == Input::reset_socket && (d.socket_in = reset_socket()) < 0) return false;
  if (how.output == Output::file) d.out_file = scratch_file();
  if (how.stderr_file) d.err_file = scratch_file();
  if (how.output != Output::dev_full && how.output != Output::closed &&
      how.output != Output::file && pipe2(d.out, O_CLOEXEC) != 0) {
    return false;
  }
  if (how.output != Output::merged && !how.stderr_file && pipe2(d.err, O_CLOEXEC) != 0) {
    return false;
  }
  if (how.output == Output::reader_gone) {
    close(d.out[0]);
    d.out[0] = -1;
  }
  return fill_output_pipe(how, d);
}

// In the child: standard input as the run asks.
void set_input(const RunSpec& how, const Descriptors& d) {
  switch (how.input_kind) {
    case Input::pipe:
      dup2(d.in[0], 0);
      break;
    case Input::reset_socket:
      dup2(d.socket_in, 0);
      break;
    case Input::write_only:
      dup2(open("/dev/null", O_WRONLY), 0);
      break;
    case Input::file:
      dup2(d.file, 0);
      break;
    case Input::closed:
      close(0);
      break;
    case Input::directory:
      dup2(open("/", O_RDONLY | O_DIRECTORY), 0);
      break;
  }
}

// In the child: standard output and error as the run asks.
void set_output(const RunSpec& how, const Descriptors& d) {
  switch (how.output) {
    case Output::dev_full:
      dup2(open("/dev/full", O_WRONLY), 1);
      break;
    case Output::closed:
      close(1);
      break;
    case Output::file:
      dup2(d.out_file, 1);
      break;
    default:
      dup2(d.out[1], 1);
      break;
  }
  if (how.stderr_closed) {
    close(2);
  } else if (how.stderr_file) {
    dup2(d.err_file, 2);
  } else {
    dup2(how.output == Output::merged ? d.out[1] : d.err[1], 2);
  }
  if (how.nonblocking_stdio) {
    for (int fd : {0, 1}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
}

// In the child: the signal state the parent leaves.
void leave_signals(const RunSpec& how) {
  signal(SIGPIPE, SIG_DFL);  // as a shell would leave it
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int s : how.blocked_signals) sigaddset(&blocked, s);
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
  for (int s : how.ignored_signals) signal(s, SIG_IGN);
  for (int s : how.pending_signals) raise(s);
}

// In the child: the resource limits the parent leaves.
void leave_limits(const RunSpec& how) {
  for (const auto& [resource, value] : how.limits) {
    const rlimit limit{value, value};
    setrlimit(static_cast<__rlimit_resource>(resource), &limit);
  }
  for (const auto& [resource, value] : how.soft_limits) {
    const auto which = static_cast<__rlimit_resource>(resource);
    rlimit limit{};
    getrlimit(which, &limit);
    limit.rlim_cur = value;
    setrlimit(which, &limit);
  }
}

// In the child: everything the run arranges, then the program.
[[noreturn]] void start_program(const RunSpec& how, const Descriptors& d, const char* path,
                                const std::vector<char*>& argp, const std::vector<char*>& envp) {
  set_input(how, d);
  set_output(how, d);
  // A system that refuses leaves no program run: no size would be tried.
  if (how.fixed_addresses && personality(ADDR_NO_RANDOMIZE) == -1) _exit(126);
  if (!how.working_folder.empty() && chdir(how.working_folder.c_str()) != 0) _exit(126);
  // Last: a descriptor limit would refuse the descriptors above.
  leave_signals(how);
  leave_limits(how);
  execve(path, argp.data(), envp.data());
  _exit(127);
}

// In the parent, once the child has its copies.
void close_child_ends(const Descriptors& d) {
  close(d.in[0]);
  if (d.file >= 0) close(d.file);
  if (d.socket_in >= 0) close(d.socket_in);
  if (d.out[1] >= 0) close(d.out[1]);
  if (d.err[1] >= 0) close(d.err[1]);
}

// What the parent's threads and its draining of the output tell each other.
struct RunState {
  std::atomic<bool> done_feeding{false};   // the program has gone: stop
  std::atomic<bool> may_close{false};      // stdin may close once fed
  std::atomic<bool> output_closed{false};  // stdout was closed at output_closed_at
  std::atomic<bool> acted{false};          // the action after act_after has run
};

// Writes all of `bytes` to the program's stdin, in pieces of write_size when
// set; false once the program has gone.
bool feed(int fd, const std::string& bytes, const RunSpec& how, const RunState& state) {
  std::size_t done = 0;
  while (done < bytes.size() && !state.done_feeding) {
    const std::size_t rest = bytes.size() - done;
    const std::size_t size = how.write_size == 0 ? rest : std::min(how.write_size, rest);
    if (how.write_size != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const ssize_t n = write(fd, bytes.data() + done, size);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 50);
    } else {
      return false;
    }
  }
  return done == bytes.size();
}

// The feeding thread: stdin's bytes as the run gives them, then its end, once
// it may close. Only a pipe is fed; otherwise this end just closes.
void feed_input(int fd, const RunSpec& how, RunState& state) {
  if (how.feed_delay_ms != 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(how.feed_delay_ms));
  bool open = how.input_kind == Input::pipe && feed(fd, how.input, how, state);
  for (const auto& [piece, times] : how.repeated) {
    for (std::size_t i = 0; open && i < times; ++i) open = feed(fd, piece, how, state);
  }
  if (how.output_closed_at != 0) {
    while (!state.output_closed && !state.done_feeding)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    open = open && feed(fd, how.input_after_close, how, state);
  }
  if (!how.act_after.empty()) {
    while (!state.acted && !state.done_feeding)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    open = open && feed(fd, how.input_after_action, how, state);
  }
  while (!state.may_close && !state.done_feeding)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  close(fd);
}

// Once the program has filled the pipe, its reader goes: the write that waits
// for room fails.
void close_when_full(int fd, int pipe_size, const RunState& state) {
  int queued = 0;
  while (!state.done_feeding && (ioctl(fd, FIONREAD, &queued) != 0 || queued < pipe_size)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(fd);
}

// What the output shown so far sets off: stdout closed at its byte count (true
// when it is to close now), the peak size read or the signal sent once the
// awaited text has shown, either of which lets stdin close.
bool on_output(pid_t pid, const RunSpec& how, Result& result, RunState& state) {
  if (how.output_closed_at != 0 && !state.output_closed &&
      result.out.size() >= how.output_closed_at) {
    state.output_closed = true;
    return true;
  }
  if (!how.act_after.empty() && !state.acted &&
      result.out.find(how.act_after) != std::string::npos) {
    how.action();
    state.acted = true;
  }
  if (state.may_close) return false;
  if (!how.measure_after.empty() && result.out.find(how.measure_after) != std::string::npos) {
    result.peak_kib = peak_resident_kib(pid);
    state.may_close = true;
  }
  if (!how.signal_after.empty() && result.out.find(how.signal_after) != std::string::npos) {
    kill(pid, how.signal_to_send);
    state.may_close = true;
  }
  return false;
}

// Everything the program writes, until it has exited; its wait status.
int collect_output(pid_t pid, const RunSpec& how, const Descriptors& d, RunState& state,
                   Result& result) {
  if (how.output_drained_after_ms != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(how.output_drained_after_ms));
  }
  const int status = drain(pid, how.output_room != 0 ? -1 : d.out[0], d.err[0], result,
                           how.killed_after_ms, [&] { return on_output(pid, how, result, state); });
  if (how.output_drained_after_ms != 0) result.out.erase(0, static_cast<std::size_t>(d.pipe_size));
  if (d.out_file >= 0) result.out = read_back(d.out_file);
  if (d.err_file >= 0) result.err = read_back(d.err_file);
  return status;
}

Result run_once(const std::string& program, const RunSpec& how) {
  std::vector<std::string> argv = split_words(std::getenv("FARES_TEST_EMULATOR"));
  argv.push_back(program);
  argv.insert(argv.end(), how.arguments.begin(), how.arguments.end());
  std::vector<std::string> env;
  if (!how.environment_alone) env = base_environment();
  env.insert(env.end(), how.environment.begin(), how.environment.end());
  const std::string path = argv.front();
  if (!how.argv0.empty()) argv.front() = how.argv0;

  Descriptors d;
  if (!open_descriptors(how, d)) return {};
  const std::vector<char*> argp = pointers(argv), envp = pointers(env);
  const pid_t pid = fork();
  if (pid == 0) start_program(how, d, path.c_str(), argp, envp);
  close_child_ends(d);

  // Stdin is fed from a thread, so a program that stops reading cannot block
  // us; it gives up once the program has exited.
  RunState state;
  state.may_close = how.measure_after.empty() && how.signal_after.empty();
  fcntl(d.in[1], F_SETFL, O_NONBLOCK);
  std::thread feeder(feed_input, d.in[1], std::cref(how), std::ref(state));
  std::thread closer;
  if (how.output_room != 0) {
    closer = std::thread(close_when_full, d.out[0], d.pipe_size, std::cref(state));
  }
  Result result;
  const int status = collect_output(pid, how, d, state, result);
  state.done_feeding = true;
  feeder.join();
  if (closer.joinable()) closer.join();
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace

Result run(const std::string& program, const RunSpec& how) {
  signal(SIGPIPE, SIG_IGN);  // a program that has stopped reading is not our failure
  // Now and then wine ends a start before the program runs, having written
  // nothing. A program run always writes: its first prompt, or a report when
  // that fails. So under wine a start that wrote nothing is tried again.
  const bool emulated = std::getenv("FARES_TEST_EMULATOR") != nullptr;
  Result result = run_once(program, how);
  // Each retry is logged, so that how often wine does this stays visible.
  for (int retry = 0; emulated && retry < 3 && result.out.empty() && result.err.empty(); ++retry) {
    std::fprintf(stderr, "[ RETRY    ] %s wrote nothing (status %d, signal %d): started again\n",
                 program.c_str(), result.status, result.signal);
    result = run_once(program, how);
  }
  return result;
}

std::string program_path(const char* name) {
  std::string variable = "FARES_";
  for (const char* p = name; *p != '\0'; ++p) variable += static_cast<char>(std::toupper(*p));
  const char* path = std::getenv(variable.c_str());
  return path != nullptr ? path : "";
}

bool reports_source_lines() {
  const char* flag = std::getenv("FARES_TEST_SOURCE_LINES");
  return flag != nullptr && std::strcmp(flag, "1") == 0;
}

void expect_report(const std::string& err, const std::string& class_line, const std::string& source,
                   Lines lines) {
  static const std::regex head("An unhandled exception occurred at \\$([0-9A-F]{16}):\r\n");
  static const std::regex frame(
      "  \\$([0-9A-F]{16})(  ([^\r\n,]+),  line ([0-9]+) of ([^\r\n]+))?\r\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(err, m, head, std::regex_constants::match_continuous))
      << visible(err);
  const std::string address = m[1];
  std::string rest = m.suffix();
  ASSERT_EQ(rest.substr(0, class_line.size() + 2), class_line + "\r\n") << visible(err);
  rest.erase(0, class_line.size() + 2);

  // The frames' functions, as text: each match points into `rest`, which the
  // next step replaces.
  std::vector<std::string> frames;
  std::string previous_address;
  while (std::regex_search(rest, m, frame, std::regex_constants::match_continuous)) {
    if (frames.empty()) {
      EXPECT_EQ(m[1], address) << "the first back-trace line is the report's address";
    } else {
      EXPECT_NE(m[1], previous_address) << "a frame shown twice: " << visible(err);
    }
    previous_address = m[1];
    frames.push_back(m[3]);
    if (lines == Lines::none) {
      EXPECT_FALSE(m[2].matched) << "a source place in " << visible(m[0]);
    } else if (reports_source_lines()) {
      EXPECT_TRUE(m[2].matched) << "no source place in " << visible(m[0]);
    }
    const std::string function = m[3], file = m[5];
    rest = m.suffix();
    if (m[2].matched) {
      EXPECT_TRUE(is_relative(file)) << "the builder's path: " << file;
      if (function == "main") {
        EXPECT_EQ(file, source);
      }
    }
  }
  EXPECT_FALSE(frames.empty()) << visible(err);
  if (lines == Lines::none) {
    EXPECT_EQ(frames.size(), 1U) << visible(err);
  } else if (reports_source_lines() && !frames.empty()) {
    EXPECT_EQ(frames.back(), "main") << "the back-trace goes out to main: " << visible(err);
  }
  EXPECT_EQ(rest, "\r\n") << "the report ends with one empty line: " << visible(err);
}

std::string visible(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == '\r') {
      text += "\\r";
    } else if (c == '\n') {
      text += "\\n\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

}  // namespace program_test

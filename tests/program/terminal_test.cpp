// The programs in a real pseudo-terminal, typed as a person would, key by key:
// each prompt is there before anything is typed, the terminal's own line
// editing and echo are what the person sees, and the program waits for Enter
// at the end. A Windows build runs under wine, whose console is then this
// terminal: the same table, compared as the screen shows it once the cursor
// and colour sequences are set aside.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "process.hpp"
#include "screen.hpp"

namespace program_test {
namespace {

bool emulated() {
  return std::getenv("FARES_TEST_EMULATOR") != nullptr;
}

class Terminal {
 public:
  explicit Terminal(const std::string& program) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 160;  // wide enough for the longest report line
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      const char* emulator = std::getenv("FARES_TEST_EMULATOR");
      if (emulator != nullptr) {
        execl(emulator, emulator, program.c_str(), static_cast<char*>(nullptr));
      } else {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Reads until the screen shows `text`, or 10 s have passed.
  bool wait_for(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      read_some(100);
    }
    return true;
  }

  // Whatever arrives within `ms` milliseconds.
  void settle(int ms) {
    while (read_some(ms)) {
    }
  }

  // Key by key, as typed, each echoed before the next.
  void type(const std::string& keys) {
    for (const char key : keys) {
      ASSERT_EQ(write(master_, &key, 1), 1);
      settle(30);
    }
  }

  bool running() {
    int status = 0;
    if (exited_ || waitpid(pid_, &status, WNOHANG) == 0) return !exited_;
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
  }

  int wait_exit() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (running() && std::chrono::steady_clock::now() < deadline) settle(50);
    settle(50);
    return exited_ ? status_ : -2;
  }

  std::string screen() const {
    Screen s;
    s.feed(bytes);
    return s.text();
  }

  std::string bytes;  // everything the terminal received

 private:
  bool read_some(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buffer[512];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    bytes.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

// The report's lines on the screen, from its first line to its empty line,
// each with its CR LF again, and the screen with "<report>" in their place.
struct Split {
  std::string report;
  std::string rest;
};
Split split_report(const std::string& screen) {
  const std::size_t start = screen.find("An unhandled exception occurred at $");
  if (start == std::string::npos) return {"", screen};
  const std::size_t blank = screen.find("\n\n", start);
  const std::size_t end = blank == std::string::npos ? screen.size() : blank + 2;
  std::string report =
      std::regex_replace(screen.substr(start, end - start), std::regex("\n"), "\r\n");
  // At the foot of the screen the report's empty line shows nothing.
  if (blank == std::string::npos) report += "\r\n\r\n";
  return {report, screen.substr(0, start) + "<report>" + screen.substr(end)};
}

// What the person waits to see, then what they type (\r is Enter, \x7F the
// key that erases the last one typed).
struct Keys {
  const char* after;
  std::string typed;
};

struct Session {
  const char* name;
  const char* program;
  std::vector<Keys> keys;
  std::string screen;        // at the end; "<report>" stands for the failure report
  const char* failure = "";  // the report's class line; "" for a run that ends with 0
  const char* source = "";
};

void check_session(const Session& s) {
  SCOPED_TRACE(s.name);
  Terminal t(program_path(s.program));
  for (const Keys& k : s.keys) {
    ASSERT_TRUE(t.wait_for(k.after)) << visible(t.bytes);
    t.settle(150);
    ASSERT_TRUE(t.running()) << "waiting for a key after \"" << k.after << "\"";
    t.type(k.typed);
  }
  const int status = t.wait_exit();
  const Split shown = split_report(t.screen());
  EXPECT_EQ(shown.rest, s.screen) << visible(t.bytes);
  if (*s.failure == '\0') {
    EXPECT_EQ(status, 0) << visible(t.bytes);
  } else {
    EXPECT_EQ(status, 217) << visible(t.bytes);
    expect_report(shown.report, s.failure, s.source);
  }
}

// Typed on Linux and at wine's console alike.
const std::vector<Session> sessions = {
    {"an empty line is ignored without a new prompt; the closing Enter ends the run",
     "dayfare",
     {{"entrer le nombre de jours =", "\r"},
      {"entrer le nombre de jours =", "2\r"},
      {"entrer le nombre de km =", "12.5\r"},
      {"le prix de la location = 126.25", "\r"}},
     "entrer le nombre de jours =\n2\nentrer le nombre de km = 12.5\n"
     "le prix de la location = 126.25"},
    {"a typing mistake erased before Enter",
     "duofare",
     {{"jours =",
       "13\x7F"
       "2\r"},
      {"km =",
       "205\x7F\x7F"
       "50\r"},
      {"code de voiture =", "1\r"},
      {"le prix de la location = 965.00", "\r"}},
     "jours = 12\nkm = 250\ncode de voiture = 1\nle prix de la location = 965.00"},
    {"every prompt and result line of hometax",
     "hometax",
     {{"Sal.Homme (annuel) :", "30000\r"},
      {"Sal.Femme (annuel) :", "20000\r"},
      {"Nb.Enfants :", "1\r"},
      {"impots : 3652.18", "\r"}},
     "Sal.Homme (annuel) : 30000\nSal.Femme (annuel) : 20000\nNb.Enfants : 1\n"
     "Quotient familial : 20000.00\nimpots : 3652.18"},
    {"an invalid entry: its report on the console, no closing pause",
     "dayfare",
     {{"entrer le nombre de jours =", "abc\r"}},
     "entrer le nombre de jours = abc\n<report>",
     "EInOutError: Invalid input",
     "rental/dayfare.cpp"},
    {"a fault while the result line is written: the label after the report",
     "quadfare",
     {{"jour =", "1\r"}, {"code =", "1\r"}, {"km =", "nan\r"}},
     "jour = 1\ncode = 1\nkm = nan\n<report>prix =",
     "EInvalidOp: Invalid floating point operation",
     "rental/quadfare.cpp"},
};

TEST(Terminal, SessionsTypedByAPerson) {
  for (const Session& s : sessions) check_session(s);
}

// Ctrl+D with nothing typed: an integer entry reads 0 and the program waits
// for one more line, which it discards; at the closing pause it ends the run.
// Wine's console drops its end-of-input key (Ctrl+Z, or Ctrl+D, which it only
// shows as ^D) before the program reads, so this key cannot be typed there.
TEST(Terminal, EndOfInputKey) {
  if (emulated()) GTEST_SKIP() << "wine's console does not pass its end-of-input key on";
  check_session({"Ctrl+D at an integer prompt and at the closing pause",
                 "dayfare",
                 {{"entrer le nombre de jours =", "\x04"},
                  {"entrer le nombre de jours =", "lost\r"},
                  {"entrer le nombre de km =", "3\r"},
                  {"le prix de la location = 1.50", "\x04"}},
                 "entrer le nombre de jours = lost\nentrer le nombre de km = 3\n"
                 "le prix de la location = 1.50"});
}

// Ctrl+C at a prompt ends the run the system's way: no further prompt, no
// report. (On a Windows console a read of no bytes first waits a little, so
// that the Ctrl+C ends the process before the program goes on.)
TEST(Terminal, CtrlCAtAPromptEndsTheRunWithoutAReport) {
  Terminal t(program_path("dayfare"));
  ASSERT_TRUE(t.wait_for("entrer le nombre de jours =")) << visible(t.bytes);
  t.settle(200);
  t.type("\x03");
  const int status = t.wait_exit();
  EXPECT_NE(status, -2) << "still running after Ctrl+C: " << visible(t.bytes);
  EXPECT_EQ(t.bytes.find("km ="), std::string::npos) << visible(t.bytes);
  EXPECT_EQ(t.bytes.find("An unhandled exception"), std::string::npos) << visible(t.bytes);
  if (!emulated()) {
    EXPECT_EQ(status, -1) << "ended by SIGINT, not by an exit";
  }
}

}  // namespace
}  // namespace program_test

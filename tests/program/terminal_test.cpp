// dayfare in a real pseudo-terminal, typed as a person would: the prompt is
// there before anything is typed, an empty line is ignored without a new
// prompt, and the program waits for Enter at the end.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "process.hpp"

namespace program_test {
namespace {

class Terminal {
 public:
  explicit Terminal(const std::string& program) {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      // A Windows build runs under wine, whose console is then this terminal.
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

  // Reads until `text` has appeared in the screen output, or 5 s have passed.
  bool wait_for(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (screen.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !read_some(100)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
      }
    }
    return true;
  }

  // Whatever arrives within `ms` milliseconds.
  void settle(int ms) {
    while (read_some(ms)) {
    }
  }

  void type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  bool running() {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    exited_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
  }

  int wait_exit() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (running() && std::chrono::steady_clock::now() < deadline) settle(50);
    return exited_ ? status_ : -2;
  }

  std::string screen;

 private:
  bool read_some(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buffer[512];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
};

int count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1))
    ++n;
  return n;
}

TEST(Terminal, DayfareTypedByAPerson) {
  Terminal t(program_path("dayfare"));
  ASSERT_TRUE(t.wait_for("entrer le nombre de jours = ")) << visible(t.screen);
  t.type("\n");  // an empty line: ignored, no new prompt
  t.settle(200);
  EXPECT_EQ(count(t.screen, "entrer le nombre de jours = "), 1) << visible(t.screen);
  EXPECT_TRUE(t.running());
  t.type("2\n");
  ASSERT_TRUE(t.wait_for("entrer le nombre de km = ")) << visible(t.screen);
  t.type("12.5\n");
  ASSERT_TRUE(t.wait_for("le prix de la location = 126.25")) << visible(t.screen);
  t.settle(200);
  EXPECT_TRUE(t.running()) << "the closing pause waits for Enter";
  t.type("\n");
  EXPECT_EQ(t.wait_exit(), 0) << visible(t.screen);
}

// Ctrl+C at a prompt ends the run the system's way: no further prompt, no
// report. (On a Windows console a read of no bytes first waits a little, so
// that the Ctrl+C ends the process before the program goes on.)
TEST(Terminal, CtrlCAtAPromptEndsTheRunWithoutAReport) {
  Terminal t(program_path("dayfare"));
  // A console may draw the prompt's last blank as a cursor move.
  ASSERT_TRUE(t.wait_for("entrer le nombre de jours =")) << visible(t.screen);
  t.settle(200);
  t.type("\x03");
  const int status = t.wait_exit();
  EXPECT_NE(status, -2) << "still running after Ctrl+C: " << visible(t.screen);
  EXPECT_EQ(t.screen.find("km ="), std::string::npos) << visible(t.screen);
  EXPECT_EQ(t.screen.find("An unhandled exception"), std::string::npos) << visible(t.screen);
  if (std::getenv("FARES_TEST_EMULATOR") == nullptr) {
    EXPECT_EQ(status, -1) << "ended by SIGINT, not by an exit";
  }
}

}  // namespace
}  // namespace program_test

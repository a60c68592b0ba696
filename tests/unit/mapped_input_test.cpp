// Standard input from a long regular file, read through the real platform
// layer, mapped or copied. Each case runs in a child process: it replaces the
// child's standard input and the platform's one reader state.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/input_reader.hpp"
#include "console/platform.hpp"

namespace {

using console::platform::InputMapping;

constexpr std::size_t mib = std::size_t{1} << 20;

class PlatformInput final : public console::ByteSource {
 public:
  console::ReadResult read(char* buffer, std::size_t size) override {
    return console::platform::read_input(buffer, size);
  }
};

// A file of `bytes` put on standard input.
void stdin_from(const std::string& bytes) {
  char path[] = "/tmp/fares-input-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  unlink(path);
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  ASSERT_EQ(dup2(fd, 0), 0);
  close(fd);
}

// Numbers on lines of blanks, each one straddling a MiB boundary (every other
// one a window's end), so that a byte lost or read twice there shows.
std::string windows_input() {
  std::string bytes;
  for (int k = 1; k <= 7; ++k) {
    bytes.append(k * mib - 2 - bytes.size(), k % 2 == 0 ? ' ' : '\n');
    bytes += std::to_string(k * 1000 + 7) + " and the rest of the line\n";
  }
  return bytes;
}

// Exits 0 when the numbers come out as written, 1 otherwise.
[[noreturn]] void read_windows_input(InputMapping mode) {
  stdin_from(windows_input());
  console::platform::set_input_mapping(mode);
  PlatformInput source;
  std::vector<char> buffer(64 * 1024);
  console::InputReader reader(source, buffer);
  bool right = true;
  for (int k = 1; k <= 7; ++k) {
    right = right && reader.next_token().text == std::to_string(k * 1000 + 7);
    right = right && reader.discard_line() == 0;
  }
  right = right && reader.next_token().kind == console::TokenKind::end_at_once;
  std::_Exit(right ? 0 : 1);
}

TEST(MappedInputDeathTest, TheSameEntriesMappedOrRead) {
  for (InputMapping mode : {InputMapping::always, InputMapping::never, InputMapping::measured}) {
    EXPECT_EXIT(read_windows_input(mode), testing::ExitedWithCode(0), "")
        << "mode " << static_cast<int>(mode);
  }
}

// The file cut short while its window is mapped: what it lost reads as zeros
// (blanks), the next read finds the end, and nothing faults.
[[noreturn]] void cut_short_under_the_window() {
  stdin_from(std::string(8 * mib, 'x'));
  console::platform::set_input_mapping(InputMapping::always);
  static char buffer[64 * 1024];
  console::ReadResult r{};
  do {
    r = console::platform::read_input(buffer, sizeof buffer);
  } while (r.count != 0 && r.data == nullptr);
  if (r.data == nullptr || ftruncate(0, 0) != 0) std::_Exit(2);
  for (std::size_t i = 0; i < r.count; ++i) {
    if (r.data[i] != '\0') std::_Exit(3);
  }
  r = console::platform::read_input(buffer, sizeof buffer);
  std::_Exit(r.count == 0 && r.io_error == 0 ? 0 : 4);
}

TEST(MappedInputDeathTest, AFileCutShortReadsAsBlanksThenEnds) {
  EXPECT_EXIT(cut_short_under_the_window(), testing::ExitedWithCode(0), "");
}

}  // namespace

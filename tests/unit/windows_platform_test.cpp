// The Windows platform layer on real handles and files. What it learns of one
// read of standard input: a file, the null device and a pipe are no console,
// so a read of no bytes from them ends the input at once; only a console's
// waits for a Ctrl+C first; no standard input handle at all fails the read.
#include <gtest/gtest.h>
#include <windows.h>

#include <string_view>

#include "console/platform.hpp"
#include "console/platform_windows.hpp"
#include "console/read_outcome.hpp"

namespace {

using console::ReadOutcome;

// Standard input set to `handle` for the test's length, then put back.
class StandardInput {
 public:
  explicit StandardInput(HANDLE handle) : saved_(GetStdHandle(STD_INPUT_HANDLE)) {
    SetStdHandle(STD_INPUT_HANDLE, handle);
  }
  ~StandardInput() { SetStdHandle(STD_INPUT_HANDLE, saved_); }
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;

 private:
  HANDLE saved_;
};

// Reads until a read gives no bytes; that read's account.
console::WindowsRead read_to_the_end(std::string& bytes) {
  char buffer[64];
  for (int reads = 0; reads < 100; ++reads) {
    const console::WindowsRead said = console::platform::read_input_once(buffer, sizeof buffer);
    if (!said.succeeded || said.got == 0) return said;
    bytes.append(buffer, said.got);
  }
  ADD_FAILURE() << "no end";
  return {};
}

void expect_end_at_once(HANDLE handle, const std::string& content) {
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
  const StandardInput input(handle);
  std::string bytes;
  const console::WindowsRead said = read_to_the_end(bytes);
  EXPECT_EQ(bytes, content);
  EXPECT_TRUE(said.has_handle);
  EXPECT_FALSE(said.from_console) << "taken for a console";
  EXPECT_EQ(console::decide_windows_read(said).outcome, ReadOutcome::end_of_input);
  CloseHandle(handle);
}

TEST(WindowsInput, AFileIsNoConsole) {
  char folder[MAX_PATH], path[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0U);
  ASSERT_NE(GetTempFileNameA(folder, "far", 0, path), 0U);
  const HANDLE writer =
      CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(writer, "12\r\n", 4, &written, nullptr));
  CloseHandle(writer);
  expect_end_at_once(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_DELETE_ON_CLOSE, nullptr),
                     "12\r\n");
}

TEST(WindowsInput, TheNullDeviceIsNoConsole) {
  expect_end_at_once(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr),
                     "");
}

TEST(WindowsInput, AClosedPipeIsNoConsole) {
  HANDLE reader = nullptr, writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(writer, "7\n", 2, &written, nullptr));
  CloseHandle(writer);
  expect_end_at_once(reader, "7\n");
}

// A parent may start a program without a standard input handle.
TEST(WindowsInput, NoHandleFails) {
  const StandardInput input(nullptr);
  char buffer[8];
  const console::WindowsRead said = console::platform::read_input_once(buffer, sizeof buffer);
  EXPECT_FALSE(said.has_handle);
  const console::ReadDecision decision = console::decide_windows_read(said);
  EXPECT_EQ(decision.outcome, ReadOutcome::failed);
  EXPECT_EQ(decision.failure, console::Failure{console::FailureKind::invalid_handle});
}

}  // namespace

// The Windows platform layer on real handles and files. What it learns of one
// read of standard input: a file, the null device and a pipe are no console,
// so a read of no bytes from them ends the input at once; only a console's
// waits for a Ctrl+C first; no standard input handle at all fails the read.
// And the program's own file, as the back-trace's look-up opens it: by its
// extended path, whoever else holds it open, and nothing else by that door.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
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

// The first bytes of what a descriptor reads, which it then closes.
std::string first_bytes(int descriptor) {
  char head[2] = {};
  const int got = _read(descriptor, head, sizeof head);
  _close(descriptor);
  return std::string(head, got > 0 ? static_cast<std::size_t>(got) : 0);
}

TEST(ProgramFile, ItsPathIsExtended) {
  const char* name = console::platform::program_file();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(std::string_view(name).starts_with("\\\\?\\")) << name;
}

// Opened whoever else holds it, even with the right to delete it.
TEST(ProgramFile, OpensWhileAnotherHandleHoldsIt) {
  wchar_t path[32768];
  ASSERT_NE(GetModuleFileNameW(nullptr, path, 32768), 0U);
  const HANDLE held =
      CreateFileW(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
  const int descriptor = console::platform::fares_open_program_file(
      console::platform::program_file(), _O_RDONLY | _O_BINARY);
  CloseHandle(held);
  ASSERT_GE(descriptor, 0);
  EXPECT_EQ(first_bytes(descriptor), "MZ");
}

// Any other name is refused as not there, a file that is there included.
TEST(ProgramFile, NoOtherFile) {
  char folder[MAX_PATH], path[MAX_PATH];
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0U);
  ASSERT_NE(GetTempFileNameA(folder, "far", 0, path), 0U);
  errno = 0;
  EXPECT_EQ(console::platform::fares_open_program_file(path, _O_RDONLY | _O_BINARY), -1);
  EXPECT_EQ(errno, ENOENT);
  DeleteFileA(path);
}

}  // namespace

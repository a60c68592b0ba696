// The program's own file, as the report's look-up opens it on Windows: by its
// extended path, whoever else holds it open, only while it is still the
// running program's file, and nothing else by that door.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "console/source_lines/program_file.hpp"

namespace {

using console::source_lines::program_file_name;

// The first bytes of what a descriptor reads, which it then closes.
std::string first_bytes(int descriptor) {
  char head[2] = {};
  const int got = _read(descriptor, head, sizeof head);
  _close(descriptor);
  return std::string(head, got > 0 ? static_cast<std::size_t>(got) : 0);
}

std::wstring own_path() {
  wchar_t path[32768];
  const DWORD n = GetModuleFileNameW(nullptr, path, 32768);
  return std::wstring(path, n < 32768 ? n : 0);
}

TEST(ProgramFile, ItsPathIsExtended) {
  const char* name = program_file_name();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(std::string_view(name).starts_with("\\\\?\\")) << name;
}

// Opened whoever else holds it, even with the right to delete it.
TEST(ProgramFile, OpensWhileAnotherHandleHoldsIt) {
  const std::wstring path = own_path();
  ASSERT_FALSE(path.empty());
  const HANDLE held =
      CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
  const int descriptor = fares_open_program_file(program_file_name(), _O_RDONLY | _O_BINARY);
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
  EXPECT_EQ(fares_open_program_file(path, _O_RDONLY | _O_BINARY), -1);
  EXPECT_EQ(errno, ENOENT);
  DeleteFileA(path);
}

// The program's file renamed away and another program put under its name:
// that file is not the running program, and is refused; once the program's
// own is back, it opens again.
TEST(ProgramFile, AnotherProgramUnderItsNameIsRefused) {
  const std::wstring path = own_path();
  ASSERT_FALSE(path.empty());
  const std::wstring away = path + L".away";
  wchar_t system[MAX_PATH];
  ASSERT_NE(GetSystemDirectoryW(system, MAX_PATH), 0U);
  const std::wstring other = std::wstring(system) + L"\\cmd.exe";
  ASSERT_TRUE(MoveFileW(path.c_str(), away.c_str())) << GetLastError();
  const bool copied = CopyFileW(other.c_str(), path.c_str(), TRUE);
  errno = 0;
  const int descriptor =
      copied ? fares_open_program_file(program_file_name(), _O_RDONLY | _O_BINARY) : -2;
  const int error = errno;
  if (copied) DeleteFileW(path.c_str());
  ASSERT_TRUE(MoveFileW(away.c_str(), path.c_str())) << GetLastError();
  ASSERT_TRUE(copied) << GetLastError();
  EXPECT_EQ(descriptor, -1);
  EXPECT_EQ(error, ENOENT);
  const int again = fares_open_program_file(program_file_name(), _O_RDONLY | _O_BINARY);
  ASSERT_GE(again, 0);
  EXPECT_EQ(first_bytes(again), "MZ");
}

}  // namespace

// The program's own file on Windows: the path the system gives of the
// running program, in the extended form that any length the system allows
// may take, opened by its UTF-16 path (the C library's open() would spell the
// name in the ANSI code page, which may have no letters for the program's
// folder), and kept only when it is a disk file whose headers are those the
// system loaded.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string_view>

#include "console/platform.hpp"
#include "console/source_lines/pe_header.hpp"
#include "console/source_lines/program_file.hpp"
#include "console/source_lines/windows_path.hpp"

namespace console::source_lines {
namespace {

// Null when it cannot be had.
const wchar_t* program_path() {
  static wchar_t path[4 + 32768];
  static const bool found = [] {
    static wchar_t given[32768];
    const DWORD n = GetModuleFileNameW(nullptr, given, std::size(given));
    if (n == 0 || n >= std::size(given)) return false;
    const std::wstring_view name(given, n);
    const ExtendedPath extended = extended_path(name);
    const std::wstring_view rest = name.substr(extended.skip);
    std::wmemcpy(path, extended.prefix.data(), extended.prefix.size());
    std::wmemcpy(path + extended.prefix.size(), rest.data(), rest.size());
    path[extended.prefix.size() + rest.size()] = L'\0';
    return true;
  }();
  return found ? path : nullptr;
}

// The file at the path may have been replaced since the program started
// (renamed away, another put in its place): its headers must be the loaded ones.
bool is_running_program(HANDLE file) {
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) ||
      static_cast<std::uint64_t>(size.QuadPart) > max_program_file) {
    return false;
  }
  const auto loaded = platform::loaded_image().headers;
  static unsigned char head[4096];
  const DWORD want = static_cast<DWORD>(loaded.size() < sizeof head ? loaded.size() : sizeof head);
  DWORD got = 0;
  return ReadFile(file, head, want, &got, nullptr) && got == want &&
         SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
         same_image_headers({head, got}, loaded.first(want));
}

HANDLE open_program_file() {
  const wchar_t* path = program_path();
  if (path == nullptr) return INVALID_HANDLE_VALUE;
  const HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE || is_running_program(file)) return file;
  CloseHandle(file);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

// The path in UTF-8: the name libbacktrace is given, and hands back to
// fares_open_program_file.
const char* program_file_name() {
  static char name[3 * (4 + 32768)];  // three bytes at most for each UTF-16 unit
  static const bool found = [] {
    const wchar_t* path = program_path();
    return path != nullptr &&
           WideCharToMultiByte(CP_UTF8, 0, path, -1, name, sizeof name, nullptr, nullptr) > 0;
  }();
  return found ? name : nullptr;
}

}  // namespace console::source_lines

extern "C" int fares_open_program_file(const char* name, int, ...) {
  using namespace console::source_lines;
  const char* own = program_file_name();
  const HANDLE file =
      own != nullptr && std::strcmp(name, own) == 0 ? open_program_file() : INVALID_HANDLE_VALUE;
  const int descriptor =
      file == INVALID_HANDLE_VALUE
          ? -1
          : _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    errno = ENOENT;
  }
  return descriptor;
}

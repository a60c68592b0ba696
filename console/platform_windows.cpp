// The dialogue's operating-system calls on 64-bit Windows. Standard input and
// output are raw bytes through ReadFile and WriteFile on the standard handles:
// no text-mode translation anywhere, a CR LF stays two bytes.
#include "console/platform_windows.hpp"

#include <fcntl.h>
#include <float.h>
#include <io.h>
#include <windows.h>
#include <xmmintrin.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string_view>

#include "console/fault_codes.hpp"
#include "console/locale_policy.hpp"
#include "console/pe_header.hpp"
#include "console/platform.hpp"
#include "console/read_outcome.hpp"
#include "console/windows_path.hpp"

namespace console::platform {
namespace {

static_assert(windows_error::broken_pipe == ERROR_BROKEN_PIPE &&
              windows_error::no_data == ERROR_NO_DATA &&
              windows_error::handle_eof == ERROR_HANDLE_EOF &&
              windows_error::pipe_not_connected == ERROR_PIPE_NOT_CONNECTED &&
              windows_error::more_data == ERROR_MORE_DATA &&
              windows_error::operation_aborted == ERROR_OPERATION_ABORTED &&
              windows_error::invalid_function == ERROR_INVALID_FUNCTION &&
              windows_error::invalid_handle == ERROR_INVALID_HANDLE &&
              windows_error::access_denied == ERROR_ACCESS_DENIED &&
              windows_error::sharing_violation == ERROR_SHARING_VIOLATION &&
              windows_error::lock_violation == ERROR_LOCK_VIOLATION &&
              windows_error::file_not_found == ERROR_FILE_NOT_FOUND &&
              windows_error::path_not_found == ERROR_PATH_NOT_FOUND &&
              windows_error::invalid_name == ERROR_INVALID_NAME &&
              windows_error::too_many_open_files == ERROR_TOO_MANY_OPEN_FILES &&
              windows_error::invalid_drive == ERROR_INVALID_DRIVE);
static_assert(windows_status::float_divide_by_zero == STATUS_FLOAT_DIVIDE_BY_ZERO &&
              windows_status::float_invalid_operation == STATUS_FLOAT_INVALID_OPERATION &&
              windows_status::float_overflow == STATUS_FLOAT_OVERFLOW &&
              windows_status::float_multiple_faults == STATUS_FLOAT_MULTIPLE_FAULTS &&
              windows_status::float_multiple_traps == STATUS_FLOAT_MULTIPLE_TRAPS);

// How long a pipe in no-wait mode is left before it is asked again: it has
// no way to wait for bytes, or for room.
constexpr DWORD no_wait_pause_ms = 10;

FaultHandler fault_handler = nullptr;

// Never returns for a floating-point fault: the handler ends the process.
// Any other exception is left to the system.
LONG CALLBACK on_exception(EXCEPTION_POINTERS* info) {
  const auto kind =
      windows_fault_kind(info->ExceptionRecord->ExceptionCode, info->ContextRecord->MxCsr);
  if (kind) {
    fault_handler(*kind, reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress));
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

void set_floating_point_environment() {
  _clearfp();
  unsigned int control = 0;
  // Invalid operation, division by zero and overflow unmasked; denormal
  // operand, underflow and inexact masked; round to nearest.
  _controlfp_s(&control, _EM_DENORMAL | _EM_UNDERFLOW | _EM_INEXACT | _RC_NEAR, _MCW_EM | _MCW_RC);
  _mm_setcsr(mxcsr::keeping_subnormals(_mm_getcsr()));
  AddVectoredExceptionHandler(1, on_exception);
}

// A pipe in no-wait mode: its reads and writes return at once, done or not.
bool no_wait_pipe(HANDLE handle) {
  DWORD state = 0;
  return GetFileType(handle) == FILE_TYPE_PIPE &&
         GetNamedPipeHandleState(handle, &state, nullptr, nullptr, nullptr, nullptr, 0) &&
         (state & PIPE_NOWAIT) != 0;
}

std::size_t write_all(DWORD which, const char* data, std::size_t size) {
  const HANDLE handle = GetStdHandle(which);
  std::size_t done = 0;
  while (done < size) {
    const DWORD chunk = static_cast<DWORD>(size - done > 0x40000000 ? 0x40000000 : size - done);
    DWORD written = 0;
    if (!WriteFile(handle, data + done, chunk, &written, nullptr)) break;
    if (written == 0) {
      // A full pipe in no-wait mode takes nothing: wait for room, as on a
      // full pipe in any other mode.
      if (!no_wait_pipe(handle)) break;
      Sleep(no_wait_pause_ms);
    }
    done += written;
  }
  return done;
}

}  // namespace

// One read of standard input, and all the system says of it. The last error
// is taken before anything else can change it.
WindowsRead read_input_once(char* buffer, std::uint32_t want) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  WindowsRead said;
  said.has_handle = input != nullptr && input != INVALID_HANDLE_VALUE;
  if (!said.has_handle) return said;
  DWORD got = 0;
  said.succeeded = ReadFile(input, buffer, want, &got, nullptr) != 0;
  said.error = said.succeeded ? 0 : GetLastError();
  said.got = got;
  // Only a console's handle has a console mode: a file, a pipe or the null
  // device has none.
  DWORD mode = 0;
  said.from_console = GetConsoleMode(input, &mode) != 0;
  said.no_wait_pipe = no_wait_pipe(input);
  return said;
}

void start(FaultHandler on_fault) {
  fault_handler = on_fault;
  set_floating_point_environment();
}

std::size_t decimal_separator(char* out) {
  wchar_t setting[8] = {};
  const int setting_length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, setting, 8);
  // Its first character in the code page the console shows.
  const UINT code_page = GetConsoleOutputCP() != 0 ? GetConsoleOutputCP() : CP_ACP;
  char converted[8];
  const int converted_length =
      WideCharToMultiByte(code_page, 0, setting, 1, converted, 8, nullptr, nullptr);
  const auto separator = windows_separator(
      {setting_length, static_cast<char16_t>(setting[0]), converted_length, converted});
  std::memcpy(out, separator.view().data(), separator.size());
  return separator.size();
}

ReadResult read_input(char* buffer, std::size_t size) {
  const DWORD want = static_cast<DWORD>(size > 0x40000000 ? 0x40000000 : size);
  for (;;) {
    const WindowsRead said = read_input_once(buffer, want);
    const ReadDecision decision = decide_windows_read(said);
    switch (decision.outcome) {
      case ReadOutcome::bytes:
        return {said.got, {}};
      case ReadOutcome::retry:  // an interrupted Linux read's alone
        continue;
      case ReadOutcome::wait:
        Sleep(no_wait_pause_ms);
        continue;
      case ReadOutcome::end_after_grace:
        Sleep(ctrl_c_grace_ms);
        return {0, {}};
      case ReadOutcome::end_of_input:
        return {0, {}};
      case ReadOutcome::failed:
        return {0, decision.failure};
    }
  }
}

std::size_t write_output(const char* data, std::size_t size) {
  return write_all(STD_OUTPUT_HANDLE, data, size);
}
std::size_t write_error(const char* data, std::size_t size) {
  return write_all(STD_ERROR_HANDLE, data, size);
}

namespace {

// The program's own file as the system names it, in the extended form, which
// any length the system allows may take; null when it cannot be had.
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

HANDLE open_program_file() {
  const wchar_t* path = program_path();
  if (path == nullptr) return INVALID_HANDLE_VALUE;
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The base the program was linked for, from the header of its file. 0 when unknown.
std::uintptr_t linked_base() {
  const HANDLE file = open_program_file();
  if (file == INVALID_HANDLE_VALUE) return 0;
  unsigned char head[4096];
  DWORD got = 0;
  const bool read = ReadFile(file, head, sizeof head, &got, nullptr);
  CloseHandle(file);
  return read ? static_cast<std::uintptr_t>(linked_image_base({head, got})) : 0;
}

}  // namespace

// The same in UTF-8: the name libbacktrace is given, and hands back to
// fares_open_program_file.
const char* program_file() {
  static char name[3 * (4 + 32768)];  // three bytes at most for each UTF-16 unit
  static const bool found = [] {
    const wchar_t* path = program_path();
    return path != nullptr &&
           WideCharToMultiByte(CP_UTF8, 0, path, -1, name, sizeof name, nullptr, nullptr) > 0;
  }();
  return found ? name : nullptr;
}

// libbacktrace's open(), which its build renames: the C library's would spell
// the name in the ANSI code page, which may have no letters for the program's
// folder. The program's own file is opened by its UTF-16 path; any other name
// is refused, as not there.
extern "C" int fares_open_program_file(const char* name, int, ...) {
  const char* own = program_file();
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

std::uintptr_t file_address(std::uintptr_t address) {
  static const std::uintptr_t linked = linked_base();
  const auto loaded = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  return linked == 0 ? address : address - loaded + linked;
}

// A Windows program's stack is the region its own header reserves, whatever
// the parent: the report runs where it is, as the fault handler does.
void run_on_report_stack(NoReturn body) {
  body();
}

// At once, with no library clean-up: the stop may come from the fault
// handler, in the middle of the program's own arithmetic. ExitProcess would
// first call every DLL's detach routine, the C library's among them, under
// the loader lock; TerminateProcess runs nothing more. It is documented as
// asynchronous: should it return before the end reaches this thread, the
// thread waits for it, and runs nothing of the program's.
void exit_process(int status) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  for (;;) Sleep(INFINITE);
}

}  // namespace console::platform

// The dialogue's operating-system calls on 64-bit Windows. Standard input and
// output are raw bytes through ReadFile and WriteFile on the standard handles:
// no text-mode translation anywhere, a CR LF stays two bytes.
#include "console/platform_windows.hpp"

#include <float.h>
#include <windows.h>
#include <xmmintrin.h>

#include <cstring>
#include <string_view>

#include "console/fault_codes.hpp"
#include "console/locale_policy.hpp"
#include "console/platform.hpp"
#include "console/read_outcome.hpp"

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

// The program is linked at the base the build gives it (FARES_IMAGE_BASE)
// and loaded where the system chooses. The loader rewrites the image base in
// the headers in memory, so the linked one comes from the build.
LoadedImage loaded_image() {
  const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  if (base == nullptr) return {0, {}};
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
  return {reinterpret_cast<std::uintptr_t>(base) - std::uintptr_t{FARES_IMAGE_BASE},
          {base, nt->OptionalHeader.SizeOfHeaders}};
}

// A Windows program's stack is the region its own header reserves, whatever
// the parent: the report runs where it is, as the fault handler does.
void run_on_report_stack(NoReturn body) {
  body();
}

// No copy of a process on Windows: `body` runs in the program itself.
std::size_t run_apart(std::size_t (*body)(char* out, std::size_t size), char* out,
                      std::size_t size) {
  return body(out, size);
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

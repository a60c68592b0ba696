// The dialogue's operating-system calls on 64-bit Windows. Standard input and
// output are raw bytes through ReadFile and WriteFile on the standard handles:
// no text-mode translation anywhere, a CR LF stays two bytes.
#include <float.h>
#include <windows.h>
#include <xmmintrin.h>

#include <cstring>

#include "console/empty_read.hpp"
#include "console/fault.hpp"
#include "console/platform.hpp"

namespace console::platform {
namespace {

// MXCSR exception flags, for the SSE exceptions that Windows reports together
// as "multiple traps".
constexpr unsigned mxcsr_invalid = 0x01;
constexpr unsigned mxcsr_zero_divide = 0x04;
constexpr unsigned mxcsr_overflow = 0x08;

bool fault_kind(const EXCEPTION_RECORD& record, const CONTEXT& context, FaultKind& kind) {
  switch (record.ExceptionCode) {
    case STATUS_FLOAT_INVALID_OPERATION:
      kind = FaultKind::invalid_operation;
      return true;
    case STATUS_FLOAT_DIVIDE_BY_ZERO:
      kind = FaultKind::division_by_zero;
      return true;
    case STATUS_FLOAT_OVERFLOW:
      kind = FaultKind::overflow;
      return true;
    case STATUS_FLOAT_MULTIPLE_TRAPS:
    case STATUS_FLOAT_MULTIPLE_FAULTS: {
      const unsigned flags = context.MxCsr;
      kind = (flags & mxcsr_invalid)       ? FaultKind::invalid_operation
             : (flags & mxcsr_zero_divide) ? FaultKind::division_by_zero
             : (flags & mxcsr_overflow)    ? FaultKind::overflow
                                           : FaultKind::invalid_operation;
      return true;
    }
    default:
      return false;
  }
}

// Never returns for a floating-point fault: the failure stop ends the process.
LONG CALLBACK on_exception(EXCEPTION_POINTERS* info) {
  FaultKind kind{};
  if (!fault_kind(*info->ExceptionRecord, *info->ContextRecord, kind)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  stop_on_fault(kind, reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress));
}

void set_floating_point_environment() {
  _clearfp();
  unsigned int control = 0;
  // Invalid operation, division by zero and overflow unmasked; denormal
  // operand, underflow and inexact masked; round to nearest.
  _controlfp_s(&control, _EM_DENORMAL | _EM_UNDERFLOW | _EM_INEXACT | _RC_NEAR, _MCW_EM | _MCW_RC);
  // No flush-to-zero, no denormals-are-zero.
  _mm_setcsr(_mm_getcsr() & ~(0x8000u | 0x0040u));
  AddVectoredExceptionHandler(1, on_exception);
}

std::size_t write_all(DWORD which, const char* data, std::size_t size) {
  const HANDLE handle = GetStdHandle(which);
  std::size_t done = 0;
  while (done < size) {
    const DWORD chunk = static_cast<DWORD>(size - done > 0x40000000 ? 0x40000000 : size - done);
    DWORD written = 0;
    if (!WriteFile(handle, data + done, chunk, &written, nullptr) || written == 0) break;
    done += written;
  }
  return done;
}

// A failed read of standard input, in the dialogue's kinds; any error without
// a kind of its own is unlisted and keeps its number. The end of a pipe is the
// end of input.
IoError read_error_of(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_HANDLE_EOF:
    case ERROR_PIPE_NOT_CONNECTED:
    case ERROR_NO_DATA:  // the pipe is being closed
      return {};
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_FUNCTION:  // a handle that cannot be read (a directory under wine)
      return {IoKind::invalid_handle};
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {IoKind::access_denied};
    case ERROR_FILE_NOT_FOUND:
      return {IoKind::file_not_found};
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return {IoKind::invalid_filename};
    case ERROR_TOO_MANY_OPEN_FILES:
      return {IoKind::too_many_open_files};
    case ERROR_INVALID_DRIVE:
      return {IoKind::invalid_drive};
    default:
      return {IoKind::unlisted, static_cast<int>(error)};
  }
}

// The base the program was linked for, from the header of its file: the
// loader writes the base it chose into the header in memory. 0 when unknown.
std::uintptr_t linked_base() {
  const char* path = program_file();
  if (path == nullptr) return 0;
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  alignas(8) char head[4096];
  DWORD got = 0;
  const bool read = ReadFile(file, head, sizeof head, &got, nullptr);
  CloseHandle(file);
  IMAGE_DOS_HEADER dos;
  if (!read || got < sizeof dos) return 0;
  std::memcpy(&dos, head, sizeof dos);
  IMAGE_NT_HEADERS64 nt;
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0 ||
      static_cast<DWORD>(dos.e_lfanew) + sizeof nt > got) {
    return 0;
  }
  std::memcpy(&nt, head + dos.e_lfanew, sizeof nt);
  if (nt.Signature != IMAGE_NT_SIGNATURE ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    return 0;
  }
  return static_cast<std::uintptr_t>(nt.OptionalHeader.ImageBase);
}

}  // namespace

void start() {
  set_floating_point_environment();
}

std::size_t decimal_separator(char* out) {
  out[0] = '.';
  wchar_t text[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) <= 1) return 1;
  if (text[0] < 0x80) {
    out[0] = static_cast<char>(text[0]);
    return 1;
  }
  // Another character in the code page the console shows.
  const UINT code_page = GetConsoleOutputCP() != 0 ? GetConsoleOutputCP() : CP_ACP;
  const int n = WideCharToMultiByte(code_page, 0, text, 1, out, 8, nullptr, nullptr);
  if (n <= 0) {
    out[0] = '.';
    return 1;
  }
  return static_cast<std::size_t>(n);
}

ReadResult read_input(char* buffer, std::size_t size) {
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(size > 0x40000000 ? 0x40000000 : size);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return {0, {IoKind::invalid_handle}};
  const bool succeeded = ReadFile(input, buffer, want, &got, nullptr);
  const DWORD error = succeeded ? ERROR_SUCCESS : GetLastError();
  // A message of a message-mode pipe longer than the buffer: the bytes read
  // are there, the rest comes with the next read.
  if ((succeeded || error == ERROR_MORE_DATA) && got > 0) return {got, {}};
  DWORD mode = 0;
  const bool from_console = GetConsoleMode(input, &mode) != 0;
  switch (classify_empty_read(from_console, succeeded, error == ERROR_OPERATION_ABORTED)) {
    case EmptyRead::end_after_wait:
      Sleep(ctrl_c_grace_ms);
      return {0, {}};
    case EmptyRead::end_at_once:
      return {0, {}};
    case EmptyRead::failed:
      break;
  }
  return {0, read_error_of(error)};
}

std::size_t write_output(const char* data, std::size_t size) {
  return write_all(STD_OUTPUT_HANDLE, data, size);
}
std::size_t write_error(const char* data, std::size_t size) {
  return write_all(STD_ERROR_HANDLE, data, size);
}

const char* program_file() {
  static char path[4 * MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  return n == 0 || n >= sizeof path ? nullptr : path;
}

std::uintptr_t file_address(std::uintptr_t address) {
  static const std::uintptr_t linked = linked_base();
  const auto loaded = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  return linked == 0 ? address : address - loaded + linked;
}

// The stack's reserved size is fixed by the program's header; the guard pages
// at its low end take no more than a few pages.
std::size_t stack_room() {
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  ULONG_PTR low = 0, high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  constexpr std::uintptr_t guard = 64 * 1024;
  return here > low + guard && here <= high ? here - low - guard : 0;
}

void exit_process(int status) {
  // At once, as from the fault handler: no library clean-up runs.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace console::platform

// What a read of standard input means. On Linux, from the system's error
// after a failed read: try again at once, wait until bytes arrive, the end of
// input, or a failure in the dialogue's kinds. On Windows, from all the system
// said of one read: its bytes, its error, and what the handle is. Pure, so that
// both are tested on any machine.
//
//   Linux (errno)
//   EINTR  -> retry         EBADF -> invalid_handle (not_open_for_input when open for writing only)
//   EAGAIN -> wait          EIO   -> {unlisted, 5}
//   EPIPE  -> end_of_input
//
//   Windows
//   no standard input handle                             -> fail, invalid_handle
//   bytes, succeeded or ERROR_MORE_DATA                  -> bytes (the rest of a message next time)
//   no bytes, succeeded, not a console                   -> end_of_input
//   at a console, no bytes, or aborted                   -> end_after_grace (see empty_read.hpp)
//   else by the error:
//     ERROR_BROKEN_PIPE, ERROR_HANDLE_EOF, ERROR_PIPE_NOT_CONNECTED -> end_of_input
//     ERROR_NO_DATA on a pipe in no-wait mode (no bytes yet)        -> wait
//     ERROR_NO_DATA elsewhere (a pipe whose writer is closing it)   -> end_of_input
//     ERROR_ACCESS_DENIED -> access_denied    ERROR_CRC (23) -> {unlisted, 23}
#pragma once

#include <cstdint>

#include "console/failure.hpp"

namespace console {

enum class ReadStep { retry, wait, end_of_input, fail };

struct ReadFailure {
  ReadStep step;
  Failure error;  // for fail
  friend bool operator==(const ReadFailure&, const ReadFailure&) = default;
};

// `open_for_writing`: the descriptor is open, for writing only (EBADF).
ReadFailure linux_read_failure(int error, bool open_for_writing);

// What Windows said of one read of standard input.
struct WindowsRead {
  bool has_handle = true;     // the process has a standard input handle
  bool succeeded = false;     // ReadFile's own result
  std::uint32_t error = 0;    // GetLastError() after a failed read
  std::uint32_t got = 0;      // the bytes read
  bool from_console = false;  // the handle is a console's
  bool no_wait_pipe = false;  // the handle is a pipe in no-wait mode
};

// What to do with it: keep the bytes, wait a moment and read again, end the
// input (at once, or after the console's Ctrl+C grace), or fail.
enum class WindowsReadStep { bytes, wait, end_of_input, end_after_grace, fail };

struct WindowsReadNext {
  WindowsReadStep step;
  Failure error;  // for fail
  friend bool operator==(const WindowsReadNext&, const WindowsReadNext&) = default;
};

WindowsReadNext windows_read_next(const WindowsRead& said);

// Windows' numbers, as its headers give them (the Windows build checks that
// they are), so that its table is built and tested everywhere.
namespace windows_error {
inline constexpr std::uint32_t invalid_function = 1;
inline constexpr std::uint32_t file_not_found = 2;
inline constexpr std::uint32_t path_not_found = 3;
inline constexpr std::uint32_t too_many_open_files = 4;
inline constexpr std::uint32_t access_denied = 5;
inline constexpr std::uint32_t invalid_handle = 6;
inline constexpr std::uint32_t invalid_drive = 15;
inline constexpr std::uint32_t sharing_violation = 32;
inline constexpr std::uint32_t lock_violation = 33;
inline constexpr std::uint32_t handle_eof = 38;
inline constexpr std::uint32_t broken_pipe = 109;
inline constexpr std::uint32_t invalid_name = 123;
inline constexpr std::uint32_t no_data = 232;
inline constexpr std::uint32_t pipe_not_connected = 233;
inline constexpr std::uint32_t more_data = 234;
inline constexpr std::uint32_t operation_aborted = 995;
}  // namespace windows_error

}  // namespace console

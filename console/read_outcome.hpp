// What one read of standard input means, from all the system said of it: keep
// the bytes, read again at once, wait until bytes arrive, end the input (at
// once, or after the console's Ctrl+C grace), or fail in one of the
// dialogue's kinds. One pure function per platform, each with the system's
// numbers as constants of its own (each platform's build checks them against
// its headers), so that both are built and tested on any machine.
//
//   Linux
//   bytes read                                -> bytes
//   no bytes, no error; EPIPE                 -> end_of_input
//   EINTR                                     -> retry
//   EAGAIN                                    -> wait
//   EBADF, the descriptor closed              -> failed, invalid_handle
//   EBADF, the descriptor open (for writing)  -> failed, not_open_for_input
//   EACCES, ENOENT, EISDIR... (docs/reliability.md's table) -> failed, its kind
//   EIO                                       -> failed, {unlisted, 5}
//
//   Windows
//   no standard input handle                             -> failed, invalid_handle
//   bytes, succeeded or ERROR_MORE_DATA                  -> bytes (the rest of a message next time)
//   no bytes, succeeded, not a console                   -> end_of_input
//   at a console, no bytes and succeeded, or aborted     -> end_after_grace
//   else by the error:
//     ERROR_BROKEN_PIPE, ERROR_HANDLE_EOF, ERROR_PIPE_NOT_CONNECTED -> end_of_input
//     ERROR_NO_DATA on a pipe in no-wait mode (no bytes yet)        -> wait
//     ERROR_NO_DATA elsewhere (a pipe whose writer is closing it)   -> end_of_input
//     ERROR_ACCESS_DENIED -> failed, access_denied (and so each of docs/reliability.md's)
//     ERROR_CRC (23)      -> failed, {unlisted, 23}
//
// The grace: at a Windows console, Ctrl+C makes a pending read return at once
// with no bytes, its error not reliably set (success, or "operation aborted"),
// while the system ends the process from another thread. Taken at once as the
// end of input, it would let the program write its next prompt, or a report,
// before it is ended. So there such a read ends the input only after a short
// wait, in which a pending Ctrl+C ends the process first. A pipe, a file or
// the null device is no console: its end ends the input at once.
#pragma once

#include <cstdint>

#include "console/failure.hpp"

namespace console {

enum class ReadOutcome {
  bytes,            // keep the bytes read
  retry,            // read again at once
  wait,             // wait a moment, or until bytes arrive, and read again
  end_of_input,     // at once
  end_after_grace,  // after ctrl_c_grace_ms
  failed,           // in the kind its failure says
};

struct ReadDecision {
  ReadOutcome outcome;
  Failure failure;  // for failed
  friend bool operator==(const ReadDecision&, const ReadDecision&) = default;
};

// What Linux said of one read of standard input.
struct LinuxRead {
  long result = 0;               // read()'s own: the bytes read, or -1
  int error = 0;                 // errno after a failed read
  bool descriptor_open = false;  // after a failed read: fcntl(F_GETFL) succeeds on it
};

ReadDecision decide_linux_read(const LinuxRead& said);

// What Windows said of one read of standard input.
struct WindowsRead {
  bool has_handle = true;     // the process has a standard input handle
  bool succeeded = false;     // ReadFile's own result
  std::uint32_t error = 0;    // GetLastError() after a failed read
  std::uint32_t got = 0;      // the bytes read
  bool from_console = false;  // the handle is a console's
  bool no_wait_pipe = false;  // the handle is a pipe in no-wait mode
};

ReadDecision decide_windows_read(const WindowsRead& said);

// How long end_after_grace waits for a Ctrl+C to end the process: long enough
// for the system to start its handler thread, short enough that the
// end-of-input key (Ctrl+Z, Enter) still ends the input at once to a person.
inline constexpr unsigned ctrl_c_grace_ms = 200;

// Linux's numbers, as its headers give them (x86-64).
namespace linux_errno {
inline constexpr int eperm = 1;
inline constexpr int enoent = 2;
inline constexpr int eintr = 4;
inline constexpr int ebadf = 9;
inline constexpr int eagain = 11;  // also EWOULDBLOCK
inline constexpr int eacces = 13;
inline constexpr int eisdir = 21;
inline constexpr int einval = 22;
inline constexpr int epipe = 32;
inline constexpr int enotconn = 107;
}  // namespace linux_errno

// Windows' numbers, as its headers give them.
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

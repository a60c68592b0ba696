// What a failed read of standard input means, from the system's own error:
// try again at once, wait until bytes arrive, the end of input, or a failure
// in the dialogue's kinds. One table per platform, pure, so that both are
// tested on any machine.
//
//   Linux (errno)                       Windows (GetLastError)
//   EINTR          -> retry             ERROR_BROKEN_PIPE, ERROR_HANDLE_EOF,
//   EAGAIN         -> wait                ERROR_PIPE_NOT_CONNECTED -> end_of_input
//   EPIPE          -> end_of_input      ERROR_NO_DATA (a no-wait pipe, no bytes yet) -> wait
//   EBADF          -> invalid_handle,   ERROR_ACCESS_DENIED      -> access_denied
//                     not_open_for_input when open for writing only
//   EIO            -> {unlisted, 5}     ERROR_CRC (23)           -> {unlisted, 23}
#pragma once

#include <cstdint>

#include "console/io_error.hpp"

namespace console {

enum class ReadStep { retry, wait, end_of_input, fail };

struct ReadFailure {
  ReadStep step;
  IoError error;  // for fail
  friend bool operator==(const ReadFailure&, const ReadFailure&) = default;
};

// `open_for_writing`: the descriptor is open, for writing only (EBADF).
ReadFailure posix_read_failure(int error, bool open_for_writing);
ReadFailure windows_read_failure(std::uint32_t error);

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

// What each platform's failed read means: both tables, on any machine.
#include "console/read_failure.hpp"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <cerrno>
#endif

namespace {

using console::IoKind;
using console::ReadFailure;
using console::ReadStep;

const ReadFailure retry{ReadStep::retry, {}};
const ReadFailure wait{ReadStep::wait, {}};
const ReadFailure end{ReadStep::end_of_input, {}};
ReadFailure fail(IoKind kind, int code = 0) {
  return {ReadStep::fail, {kind, code}};
}

TEST(ReadFailure, Windows) {
  namespace e = console::windows_error;
  const std::pair<std::uint32_t, ReadFailure> rows[] = {
      {e::broken_pipe, end},
      {e::handle_eof, end},
      {e::pipe_not_connected, end},
      {e::no_data, wait},
      {e::invalid_handle, fail(IoKind::invalid_handle)},
      {e::invalid_function, fail(IoKind::invalid_handle)},
      {e::access_denied, fail(IoKind::access_denied)},
      {e::sharing_violation, fail(IoKind::access_denied)},
      {e::lock_violation, fail(IoKind::access_denied)},
      {e::file_not_found, fail(IoKind::file_not_found)},
      {e::path_not_found, fail(IoKind::invalid_filename)},
      {e::invalid_name, fail(IoKind::invalid_filename)},
      {e::too_many_open_files, fail(IoKind::too_many_open_files)},
      {e::invalid_drive, fail(IoKind::invalid_drive)},
      {23, fail(IoKind::unlisted, 23)},  // ERROR_CRC
      {e::operation_aborted, fail(IoKind::unlisted, 995)},
  };
  for (const auto& [error, meaning] : rows) {
    EXPECT_EQ(console::windows_read_failure(error), meaning) << error;
  }
}

#ifndef _WIN32
TEST(ReadFailure, Linux) {
  const struct {
    int error;
    bool open_for_writing;
    ReadFailure meaning;
  } rows[] = {
      {EINTR, false, retry},
      {EAGAIN, false, wait},
      {EWOULDBLOCK, false, wait},
      {EPIPE, false, end},
      {EBADF, false, fail(IoKind::invalid_handle)},
      {EBADF, true, fail(IoKind::not_open_for_input)},
      {EINVAL, false, fail(IoKind::invalid_handle)},
      {EACCES, false, fail(IoKind::access_denied)},
      {EPERM, false, fail(IoKind::access_denied)},
      {EISDIR, false, fail(IoKind::access_denied)},
      {ENOENT, false, fail(IoKind::file_not_found)},
      {ENOTCONN, false, fail(IoKind::not_open_for_input)},
      {EIO, false, fail(IoKind::unlisted, EIO)},
      {ECONNRESET, false, fail(IoKind::unlisted, ECONNRESET)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(console::posix_read_failure(row.error, row.open_for_writing), row.meaning)
        << row.error;
  }
}
#endif

}  // namespace

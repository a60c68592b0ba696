// What each platform's read means: both tables, on any machine.
#include "console/read_failure.hpp"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <cerrno>
#endif

namespace {

using console::FailureKind;
using console::WindowsRead;
using console::WindowsReadNext;
using Step = console::WindowsReadStep;
namespace e = console::windows_error;

// For steps that carry no failure: the empty braces leave that part at its default, and the
// comparison covers it too.
WindowsReadNext next(Step step) {
  return {step, {}};
}
// The code stays 0 for the kinds that have a name of their own; the rows give the system's number
// only with unlisted.
WindowsReadNext failed(FailureKind kind, int code = 0) {
  return {Step::fail, {kind, code}};
}

// A read of no bytes from a pipe or a file in the usual mode that failed with
// `error`: what the error alone means.
TEST(ReadFailure, Windows) {
  // Several errors share one meaning, and an error with no kind of its own keeps its number, as 23
  // does. Two rows hold only for this plain setting: no_data means wait on a no-wait pipe, and
  // operation_aborted means an end after a grace at a console.
  const std::pair<std::uint32_t, WindowsReadNext> rows[] = {
      {e::broken_pipe, next(Step::end_of_input)},
      {e::handle_eof, next(Step::end_of_input)},
      {e::pipe_not_connected, next(Step::end_of_input)},
      {e::no_data, next(Step::end_of_input)},  // a pipe whose writer is closing it
      {e::invalid_handle, failed(FailureKind::invalid_handle)},
      {e::invalid_function, failed(FailureKind::invalid_handle)},
      {e::access_denied, failed(FailureKind::access_denied)},
      {e::sharing_violation, failed(FailureKind::access_denied)},
      {e::lock_violation, failed(FailureKind::access_denied)},
      {e::file_not_found, failed(FailureKind::file_not_found)},
      {e::path_not_found, failed(FailureKind::invalid_filename)},
      {e::invalid_name, failed(FailureKind::invalid_filename)},
      {e::too_many_open_files, failed(FailureKind::too_many_open_files)},
      {e::invalid_drive, failed(FailureKind::invalid_drive)},
      {23, failed(FailureKind::unlisted, 23)},  // ERROR_CRC
      {e::operation_aborted, failed(FailureKind::unlisted, 995)},
  };
  for (const auto& [error, meaning] : rows) {
    // Only the error is set. The other fields keep their defaults, which must describe a read that
    // has a handle, failed, got no bytes, and came from neither a console nor a no-wait pipe.
    EXPECT_EQ(console::windows_read_next({.error = error}), meaning) << error;
  }
}

// Everything else a read can come back with: the handle, the bytes, a console,
// a pipe in no-wait mode.
TEST(ReadFailure, WindowsWholeRead) {
  // The rows fix which fact wins. Four bytes with more_data are bytes, but four bytes with
  // access_denied are a failure. At a console an aborted read is an end after a grace even with
  // two bytes in hand, and a success without bytes is the same, where a pipe or file would simply
  // have ended.
  const struct {
    const char* what;
    // Designated initializers must follow the order in which WindowsRead declares its fields, so a
    // new row has to name them in the order used here.
    WindowsRead said;
    WindowsReadNext meaning;
  } rows[] = {
      {"no standard input handle", {.has_handle = false}, failed(FailureKind::invalid_handle)},
      {"bytes from a pipe", {.succeeded = true, .got = 5}, next(Step::bytes)},
      {"a line at a console",
       {.succeeded = true, .got = 3, .from_console = true},
       next(Step::bytes)},
      {"part of a longer message", {.error = e::more_data, .got = 4}, next(Step::bytes)},
      {"bytes, but another error",
       {.error = e::access_denied, .got = 4},
       failed(FailureKind::access_denied)},
      {"the end of a pipe or a file", {.succeeded = true}, next(Step::end_of_input)},
      {"Ctrl+Z Enter, or Ctrl+C",
       {.succeeded = true, .from_console = true},
       next(Step::end_after_grace)},
      {"Ctrl+C reported as aborted",
       {.error = e::operation_aborted, .from_console = true},
       next(Step::end_after_grace)},
      {"Ctrl+C with bytes, aborted",
       {.error = e::operation_aborted, .got = 2, .from_console = true},
       next(Step::end_after_grace)},
      {"a console read that failed",
       {.error = e::access_denied, .from_console = true},
       failed(FailureKind::access_denied)},
      {"a no-wait pipe, no bytes yet",
       {.error = e::no_data, .no_wait_pipe = true},
       next(Step::wait)},
      {"a no-wait pipe, its writer closing it",
       {.error = e::broken_pipe, .no_wait_pipe = true},
       next(Step::end_of_input)},
      {"a no-wait pipe with bytes",
       {.succeeded = true, .got = 1, .no_wait_pipe = true},
       next(Step::bytes)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(console::windows_read_next(row.said), row.meaning) << row.what;
  }
}

#ifndef _WIN32
using console::ReadFailure;
using console::ReadStep;

// These three carry no failure, so one constant each will do; failures differ in kind and code and
// need the function below.
const ReadFailure retry{ReadStep::retry, {}};
const ReadFailure wait{ReadStep::wait, {}};
const ReadFailure end{ReadStep::end_of_input, {}};
// The counterpart of failed() for the other result type. It needs its own name because functions
// cannot be overloaded on the return type alone.
ReadFailure fail(FailureKind kind, int code = 0) {
  return {ReadStep::fail, {kind, code}};
}

TEST(ReadFailure, Linux) {
  const struct {
    int error;
    // Changes the meaning of EBADF in these rows: false gives invalid_handle, true gives
    // not_open_for_input.
    bool open_for_writing;
    ReadFailure meaning;
  } rows[] = {
      {EINTR, false, retry},
      {EAGAIN, false, wait},
      {EPIPE, false, end},
      {EBADF, false, fail(FailureKind::invalid_handle)},
      {EBADF, true, fail(FailureKind::not_open_for_input)},
      {EINVAL, false, fail(FailureKind::invalid_handle)},
      {EACCES, false, fail(FailureKind::access_denied)},
      {EPERM, false, fail(FailureKind::access_denied)},
      {EISDIR, false, fail(FailureKind::access_denied)},
      {ENOENT, false, fail(FailureKind::file_not_found)},
      {ENOTCONN, false, fail(FailureKind::not_open_for_input)},
      {EIO, false, fail(FailureKind::unlisted, EIO)},
      {ECONNRESET, false, fail(FailureKind::unlisted, ECONNRESET)},
  };
  for (const auto& row : rows) {
    // The message shows only the error number, which is the same for both EBADF rows; the expected
    // meaning tells them apart.
    EXPECT_EQ(console::linux_read_failure(row.error, row.open_for_writing), row.meaning)
        << row.error;
  }
}
#endif

}  // namespace

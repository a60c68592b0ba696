// What one read means on each platform, on any machine. The rows give the
// systems' own numbers, as their headers define them, never the code's names
// for them: a wrong number in the code fails here.
#include "console/read_outcome.hpp"

#include <gtest/gtest.h>

namespace {

using console::FailureKind;
using console::LinuxRead;
using console::ReadDecision;
using console::WindowsRead;
using Outcome = console::ReadOutcome;

// For outcomes other than a failure. The failure part stays at its default and is compared as
// well, so a stray kind or code would show.
ReadDecision decided(Outcome outcome) {
  return {outcome, {}};
}
// The code is given only with unlisted, where the system's number is all that tells one error from
// another; for a named kind it has to be 0.
ReadDecision failed(FailureKind kind, int code = 0) {
  return {Outcome::failed, {kind, code}};
}

// What read() returned, and for a failure its errno (x86-64 Linux's numbers).
TEST(ReadOutcome, Linux) {
  // A result of 0 or more speaks for itself, and the error counts only beside -1. Error 9 depends
  // on the descriptor: closed it is invalid_handle, still open it is not_open_for_input. The last
  // row sets the same flag with error 110 and still expects unlisted, so the flag must not sway
  // other errors.
  const struct {
    const char* what;
    // Fields a row leaves out keep their defaults, so a row without descriptor_open stands for a
    // descriptor that is not open.
    LinuxRead said;
    ReadDecision meaning;
  } rows[] = {
      {"bytes", {.result = 5}, decided(Outcome::bytes)},
      {"no bytes: the end", {.result = 0}, decided(Outcome::end_of_input)},
      {"EINTR", {.result = -1, .error = 4}, decided(Outcome::retry)},
      {"EAGAIN, EWOULDBLOCK", {.result = -1, .error = 11}, decided(Outcome::wait)},
      {"EPIPE", {.result = -1, .error = 32}, decided(Outcome::end_of_input)},
      {"EBADF, closed", {.result = -1, .error = 9}, failed(FailureKind::invalid_handle)},
      {"EBADF, open for writing only",
       {.result = -1, .error = 9, .descriptor_open = true},
       failed(FailureKind::not_open_for_input)},
      {"EINVAL", {.result = -1, .error = 22}, failed(FailureKind::invalid_handle)},
      {"EACCES", {.result = -1, .error = 13}, failed(FailureKind::access_denied)},
      {"EPERM", {.result = -1, .error = 1}, failed(FailureKind::access_denied)},
      {"EISDIR", {.result = -1, .error = 21}, failed(FailureKind::access_denied)},
      {"ENOENT", {.result = -1, .error = 2}, failed(FailureKind::file_not_found)},
      {"ENOTCONN", {.result = -1, .error = 107}, failed(FailureKind::not_open_for_input)},
      {"EIO", {.result = -1, .error = 5}, failed(FailureKind::unlisted, 5)},
      {"ECONNRESET", {.result = -1, .error = 104}, failed(FailureKind::unlisted, 104)},
      {"ETIMEDOUT, open",
       {.result = -1, .error = 110, .descriptor_open = true},
       failed(FailureKind::unlisted, 110)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(console::decide_linux_read(row.said), row.meaning) << row.what;
  }
}

// A read of no bytes from a pipe or a file in the usual mode that failed with
// `error` (Windows' numbers): what the error alone means.
TEST(ReadOutcome, WindowsErrors) {
  // The number appears twice in the unlisted rows, as the error put in and as the code that must
  // come out unchanged. Error 234 is unlisted here because no bytes came with it; with four bytes
  // the same error counts as bytes in the next test.
  const struct {
    const char* what;
    std::uint32_t error;
    ReadDecision meaning;
  } rows[] = {
      {"ERROR_BROKEN_PIPE", 109, decided(Outcome::end_of_input)},
      {"ERROR_HANDLE_EOF", 38, decided(Outcome::end_of_input)},
      {"ERROR_PIPE_NOT_CONNECTED", 233, decided(Outcome::end_of_input)},
      {"ERROR_NO_DATA: a pipe whose writer is closing it", 232, decided(Outcome::end_of_input)},
      {"ERROR_INVALID_HANDLE", 6, failed(FailureKind::invalid_handle)},
      {"ERROR_INVALID_FUNCTION", 1, failed(FailureKind::invalid_handle)},
      {"ERROR_ACCESS_DENIED", 5, failed(FailureKind::access_denied)},
      {"ERROR_SHARING_VIOLATION", 32, failed(FailureKind::access_denied)},
      {"ERROR_LOCK_VIOLATION", 33, failed(FailureKind::access_denied)},
      {"ERROR_FILE_NOT_FOUND", 2, failed(FailureKind::file_not_found)},
      {"ERROR_PATH_NOT_FOUND", 3, failed(FailureKind::invalid_filename)},
      {"ERROR_INVALID_NAME", 123, failed(FailureKind::invalid_filename)},
      {"ERROR_TOO_MANY_OPEN_FILES", 4, failed(FailureKind::too_many_open_files)},
      {"ERROR_INVALID_DRIVE", 15, failed(FailureKind::invalid_drive)},
      {"ERROR_CRC", 23, failed(FailureKind::unlisted, 23)},
      {"ERROR_OPERATION_ABORTED, no console", 995, failed(FailureKind::unlisted, 995)},
      {"ERROR_MORE_DATA with no bytes", 234, failed(FailureKind::unlisted, 234)},
  };
  for (const auto& row : rows) {
    // Naming the error alone leaves the rest of WindowsRead at its defaults: a handle is there,
    // the read did not succeed, no bytes came, and neither a console nor a no-wait pipe is
    // involved.
    EXPECT_EQ(console::decide_windows_read({.error = row.error}), row.meaning) << row.what;
  }
}

// Everything else a Windows read can come back with: the handle, the bytes, a
// console and its Ctrl+C grace, a pipe in no-wait mode.
TEST(ReadOutcome, WindowsWholeRead) {
  // Each setting is paired with one that differs in a single fact. Error 232 is an end on a usual
  // pipe but a wait on a no-wait one, while 109 is an end on both. Error 995 is unlisted without a
  // console and an end after a grace with one, and two bytes read do not change that. Error 5
  // stays a failure with bytes or at a console.
  const struct {
    const char* what;
    // The fields have to be named in their declared order, as C++ requires of designated
    // initializers; a field may be left out but not moved.
    WindowsRead said;
    ReadDecision meaning;
  } rows[] = {
      {"no standard input handle", {.has_handle = false}, failed(FailureKind::invalid_handle)},
      {"bytes from a pipe", {.succeeded = true, .got = 5}, decided(Outcome::bytes)},
      {"a line at a console",
       {.succeeded = true, .got = 3, .from_console = true},
       decided(Outcome::bytes)},
      {"part of a longer message (ERROR_MORE_DATA)",
       {.error = 234, .got = 4},
       decided(Outcome::bytes)},
      {"bytes, but ERROR_ACCESS_DENIED",
       {.error = 5, .got = 4},
       failed(FailureKind::access_denied)},
      {"the end of a pipe or a file", {.succeeded = true}, decided(Outcome::end_of_input)},
      {"Ctrl+Z Enter, or Ctrl+C",
       {.succeeded = true, .from_console = true},
       decided(Outcome::end_after_grace)},
      {"Ctrl+C reported as ERROR_OPERATION_ABORTED",
       {.error = 995, .from_console = true},
       decided(Outcome::end_after_grace)},
      {"Ctrl+C with bytes, ERROR_OPERATION_ABORTED",
       {.error = 995, .got = 2, .from_console = true},
       decided(Outcome::end_after_grace)},
      {"a console read that failed with ERROR_ACCESS_DENIED",
       {.error = 5, .from_console = true},
       failed(FailureKind::access_denied)},
      {"a no-wait pipe, no bytes yet (ERROR_NO_DATA)",
       {.error = 232, .no_wait_pipe = true},
       decided(Outcome::wait)},
      {"a no-wait pipe, its writer gone (ERROR_BROKEN_PIPE)",
       {.error = 109, .no_wait_pipe = true},
       decided(Outcome::end_of_input)},
      {"a no-wait pipe with bytes",
       {.succeeded = true, .got = 1, .no_wait_pipe = true},
       decided(Outcome::bytes)},
  };
  for (const auto& row : rows) {
    // The row's text is printed on a mismatch, since the struct of flags would not by itself say
    // which situation was meant.
    EXPECT_EQ(console::decide_windows_read(row.said), row.meaning) << row.what;
  }
}

}  // namespace

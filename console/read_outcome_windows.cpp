#include "console/read_outcome.hpp"

namespace console {
namespace {

using Outcome = ReadOutcome;

// Any error without a kind of its own is unlisted and keeps its number.
ReadDecision failed_read(std::uint32_t error, bool no_wait_pipe) {
  namespace e = windows_error;
  switch (error) {
    case e::broken_pipe:  // the writer of a pipe has gone
    case e::handle_eof:
    case e::pipe_not_connected:
      return {Outcome::end_of_input, {}};
    case e::no_data:
      // A pipe in no-wait mode has no bytes yet, its writer still there; in
      // any other mode it is a pipe whose writer is closing it.
      return {no_wait_pipe ? Outcome::wait : Outcome::end_of_input, {}};
    case e::invalid_handle:
    case e::invalid_function:  // a handle that cannot be read (a directory under wine)
      return {Outcome::failed, {FailureKind::invalid_handle}};
    case e::access_denied:
    case e::sharing_violation:
    case e::lock_violation:
      return {Outcome::failed, {FailureKind::access_denied}};
    case e::file_not_found:
      return {Outcome::failed, {FailureKind::file_not_found}};
    case e::path_not_found:
    case e::invalid_name:
      return {Outcome::failed, {FailureKind::invalid_filename}};
    case e::too_many_open_files:
      return {Outcome::failed, {FailureKind::too_many_open_files}};
    case e::invalid_drive:
      return {Outcome::failed, {FailureKind::invalid_drive}};
    default:
      return {Outcome::failed, {FailureKind::unlisted, static_cast<int>(error)}};
  }
}

}  // namespace

ReadDecision decide_windows_read(const WindowsRead& said) {
  if (!said.has_handle) return {Outcome::failed, {FailureKind::invalid_handle}};
  // A message of a message-mode pipe longer than the buffer: the bytes read
  // are there, the rest comes with the next read.
  if (said.got > 0 && (said.succeeded || said.error == windows_error::more_data)) {
    return {Outcome::bytes, {}};
  }
  // No bytes, or bytes with an error. At a console, success or "aborted" may
  // be a Ctrl+C whose end of the process is under way.
  const bool aborted = !said.succeeded && said.error == windows_error::operation_aborted;
  if (said.from_console && (said.succeeded || aborted)) return {Outcome::end_after_grace, {}};
  if (said.succeeded) return {Outcome::end_of_input, {}};
  return failed_read(said.error, said.no_wait_pipe);
}

}  // namespace console

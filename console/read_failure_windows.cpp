#include "console/empty_read.hpp"
#include "console/read_failure.hpp"

namespace console {
namespace {

using Step = WindowsReadStep;

// Any error without a kind of its own is unlisted and keeps its number.
WindowsReadNext failed_read(std::uint32_t error, bool no_wait_pipe) {
  namespace e = windows_error;
  switch (error) {
    case e::broken_pipe:  // the writer of a pipe has gone
    case e::handle_eof:
    case e::pipe_not_connected:
      return {Step::end_of_input, {}};
    case e::no_data:
      // A pipe in no-wait mode has no bytes yet, its writer still there; in
      // any other mode it is a pipe whose writer is closing it.
      return {no_wait_pipe ? Step::wait : Step::end_of_input, {}};
    case e::invalid_handle:
    case e::invalid_function:  // a handle that cannot be read (a directory under wine)
      return {Step::fail, {FailureKind::invalid_handle}};
    case e::access_denied:
    case e::sharing_violation:
    case e::lock_violation:
      return {Step::fail, {FailureKind::access_denied}};
    case e::file_not_found:
      return {Step::fail, {FailureKind::file_not_found}};
    case e::path_not_found:
    case e::invalid_name:
      return {Step::fail, {FailureKind::invalid_filename}};
    case e::too_many_open_files:
      return {Step::fail, {FailureKind::too_many_open_files}};
    case e::invalid_drive:
      return {Step::fail, {FailureKind::invalid_drive}};
    default:
      return {Step::fail, {FailureKind::unlisted, static_cast<int>(error)}};
  }
}

}  // namespace

WindowsReadNext windows_read_next(const WindowsRead& said) {
  if (!said.has_handle) return {Step::fail, {FailureKind::invalid_handle}};
  // A message of a message-mode pipe longer than the buffer: the bytes read
  // are there, the rest comes with the next read.
  if (said.got > 0 && (said.succeeded || said.error == windows_error::more_data)) {
    return {Step::bytes, {}};
  }
  const bool aborted = !said.succeeded && said.error == windows_error::operation_aborted;
  switch (classify_empty_read(said.from_console, said.succeeded, aborted)) {
    case EmptyRead::end_after_wait:
      return {Step::end_after_grace, {}};
    case EmptyRead::end_at_once:
      return {Step::end_of_input, {}};
    case EmptyRead::failed:
      break;
  }
  return failed_read(said.error, said.no_wait_pipe);
}

}  // namespace console

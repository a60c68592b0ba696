#include "console/read_failure.hpp"

namespace console {

// Any error without a kind of its own is unlisted and keeps its number.
ReadFailure windows_read_failure(std::uint32_t error) {
  namespace e = windows_error;
  switch (error) {
    case e::broken_pipe:  // the writer of a pipe has gone
    case e::handle_eof:
    case e::pipe_not_connected:
      return {ReadStep::end_of_input, {}};
    case e::no_data:  // a pipe in no-wait mode, its writer still there
      return {ReadStep::wait, {}};
    case e::invalid_handle:
    case e::invalid_function:  // a handle that cannot be read (a directory under wine)
      return {ReadStep::fail, {IoKind::invalid_handle}};
    case e::access_denied:
    case e::sharing_violation:
    case e::lock_violation:
      return {ReadStep::fail, {IoKind::access_denied}};
    case e::file_not_found:
      return {ReadStep::fail, {IoKind::file_not_found}};
    case e::path_not_found:
    case e::invalid_name:
      return {ReadStep::fail, {IoKind::invalid_filename}};
    case e::too_many_open_files:
      return {ReadStep::fail, {IoKind::too_many_open_files}};
    case e::invalid_drive:
      return {ReadStep::fail, {IoKind::invalid_drive}};
    default:
      return {ReadStep::fail, {IoKind::unlisted, static_cast<int>(error)}};
  }
}

}  // namespace console

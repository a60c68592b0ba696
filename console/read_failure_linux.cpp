#include <cerrno>

#include "console/read_failure.hpp"

namespace console {

// Each error that read() can return for a descriptor with a kind of its own;
// any other (EIO from a terminal read by a background process, ECONNRESET
// from a socket reset by its peer...) is unlisted and keeps its number.
ReadFailure linux_read_failure(int error, bool open_for_writing) {
  switch (error) {
    case EINTR:
      return {ReadStep::retry, {}};
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
      return {ReadStep::wait, {}};
    case EPIPE:  // the writer of a pipe has gone
      return {ReadStep::end_of_input, {}};
    case EBADF:
      return {ReadStep::fail,
              {open_for_writing ? FailureKind::not_open_for_input : FailureKind::invalid_handle}};
    case EINVAL:  // a descriptor of a kind that cannot be read this way
      return {ReadStep::fail, {FailureKind::invalid_handle}};
    case EACCES:
    case EPERM:
    case EISDIR:
      return {ReadStep::fail, {FailureKind::access_denied}};
    case ENOENT:
      return {ReadStep::fail, {FailureKind::file_not_found}};
    case ENOTCONN:  // a socket that was never connected
      return {ReadStep::fail, {FailureKind::not_open_for_input}};
    default:
      return {ReadStep::fail, {FailureKind::unlisted, error}};
  }
}

}  // namespace console

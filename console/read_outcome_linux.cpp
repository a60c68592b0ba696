#include "console/read_outcome.hpp"

namespace console {
namespace {

using Outcome = ReadOutcome;

// Each error that read() can return for a descriptor with a kind of its own;
// any other (EIO from a terminal read by a background process, ECONNRESET
// from a socket reset by its peer...) is unlisted and keeps its number.
ReadDecision failed_read(int error, bool descriptor_open) {
  namespace e = linux_errno;
  switch (error) {
    case e::eintr:
      return {Outcome::retry, {}};
    case e::eagain:
      return {Outcome::wait, {}};
    case e::epipe:  // the writer of a pipe has gone
      return {Outcome::end_of_input, {}};
    case e::ebadf:  // open, yet not for reading: for writing only
      return {Outcome::failed,
              {descriptor_open ? FailureKind::not_open_for_input : FailureKind::invalid_handle}};
    case e::einval:  // a descriptor of a kind that cannot be read this way
      return {Outcome::failed, {FailureKind::invalid_handle}};
    case e::eacces:
    case e::eperm:
    case e::eisdir:
      return {Outcome::failed, {FailureKind::access_denied}};
    case e::enoent:
      return {Outcome::failed, {FailureKind::file_not_found}};
    case e::enotconn:  // a socket that was never connected
      return {Outcome::failed, {FailureKind::not_open_for_input}};
    default:
      return {Outcome::failed, {FailureKind::unlisted, error}};
  }
}

}  // namespace

ReadDecision decide_linux_read(const LinuxRead& said) {
  if (said.result > 0) return {Outcome::bytes, {}};
  if (said.result == 0) return {Outcome::end_of_input, {}};
  return failed_read(said.error, said.descriptor_open);
}

}  // namespace console

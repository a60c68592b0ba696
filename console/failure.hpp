// A failure of the run, as the reader, the writer, the platform's tables and
// the fault handling hand it on: its kind and, for a system error that no kind
// describes, the system's own error number. What a report says of it is made
// from its kind alone, in one place (failure_text.hpp).
//
//   Failure{FailureKind::disk_full}      a write the system did not take whole
//   Failure{FailureKind::unlisted, 5}    a read that failed with EIO on Linux
//   Failure{}                            no failure: false
#pragma once

namespace console {

enum class FailureKind : unsigned char {
  none,  // no failure
  // What went wrong in a read, a write or an entry.
  file_not_found,
  invalid_filename,
  too_many_open_files,
  access_denied,
  invalid_handle,
  invalid_drive,
  disk_full,
  not_open_for_input,
  invalid_input,
  unlisted,  // a system error that no kind above describes
  // The floating-point faults.
  invalid_operation,
  division_by_zero,
  overflow,
};

struct Failure {
  FailureKind kind = FailureKind::none;
  int system_code = 0;  // for unlisted: the system's own error number

  explicit operator bool() const { return kind != FailureKind::none; }
  friend bool operator==(const Failure&, const Failure&) = default;
};

}  // namespace console

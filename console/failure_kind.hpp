// Every way a run can fail, and the one table of what its report says: the
// class, the input/output error number (which selects an input/output
// error's message and is never printed; a floating-point fault has none),
// and the message.
//
//   disk_full         -> "EInOutError"  "Disk Full"
//   division_by_zero  -> "EZeroDivide"  "Floating point division by zero"
//   unlisted, 5       -> "EInOutError"  "Unknown Run-Time error : 1005"
//
// A system error that no kind describes keeps the system's own number, plus
// 1000 so that a small one cannot read as a number of the table; the message
// shows at least three digits:
//
//   IoError{FailureKind::unlisted, 5}.number()     -> 1005 (EIO on Linux)
//   IoError{FailureKind::unlisted, -993}.number()  -> 7: a negative code (a Windows
//                                                     code above 2^31) can fall below
//   failure_text(FailureKind::unlisted, -993)      -> "Unknown Run-Time error : 007"
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "console/bounded_text.hpp"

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

struct FailureRow {
  FailureKind kind;
  std::string_view class_name;
  int number;  // 0: none
  std::string_view message;
};

inline constexpr FailureRow failure_table[] = {
    {FailureKind::file_not_found, "EInOutError", 2, "File not found"},
    {FailureKind::invalid_filename, "EInOutError", 3, "Invalid filename"},
    {FailureKind::too_many_open_files, "EInOutError", 4, "Too many open files"},
    {FailureKind::access_denied, "EInOutError", 5, "Access denied"},
    {FailureKind::invalid_handle, "EInOutError", 6, "Invalid file handle"},
    {FailureKind::invalid_drive, "EInOutError", 15, "Invalid drive specified"},
    {FailureKind::disk_full, "EInOutError", 101, "Disk Full"},
    {FailureKind::not_open_for_input, "EInOutError", 104, "File not open for input"},
    {FailureKind::invalid_input, "EInOutError", 106, "Invalid input"},
    {FailureKind::unlisted, "EInOutError", 1000, "Unknown Run-Time error : "},  // + the number
    {FailureKind::invalid_operation, "EInvalidOp", 0, "Invalid floating point operation"},
    {FailureKind::division_by_zero, "EZeroDivide", 0, "Floating point division by zero"},
    {FailureKind::overflow, "EOverflow", 0, "Floating point overflow"},
    {FailureKind::none, "", 0, ""},  // last: what a kind without a row gets
};

constexpr const FailureRow& failure_row(FailureKind kind) {
  for (const FailureRow& row : failure_table) {
    if (row.kind == kind) return row;
  }
  return failure_table[std::size(failure_table) - 1];
}

// What went wrong in a read or a write, or an invalid entry.
struct IoError {
  FailureKind kind = FailureKind::none;
  int system_code = 0;  // for unlisted: the system's own error number

  explicit operator bool() const { return kind != FailureKind::none; }
  friend bool operator==(const IoError&, const IoError&) = default;

  // Wide enough for any system code plus 1000.
  constexpr long long number() const {
    const long long number = failure_row(kind).number;
    return kind == FailureKind::unlisted ? number + system_code : number;
  }
};

// The outcome of one read: 0 bytes with no error is the end of input.
struct ReadResult {
  std::size_t count;
  IoError error;
};

struct FailureText {
  std::string_view class_name;
  BoundedText<64> message;
};

FailureText failure_text(FailureKind kind, int system_code = 0);

}  // namespace console

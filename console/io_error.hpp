// What went wrong in a read or a write, in the dialogue's own kinds, and the
// one table of their numbers and messages. A system error that no kind
// describes keeps the system's own number, shown above every number of the
// table so that its message can be no other error's:
//
//   {IoKind::access_denied}                  number 5     "Access denied"
//   {IoKind::disk_full}                      number 101   "Disk Full"
//   {IoKind::invalid_input}                  number 106   "Invalid input"
//   {IoKind::unlisted, 5} (EIO on Linux)     number 1005  "Unknown Run-Time error : 1005"
#pragma once

#include <cstddef>
#include <string_view>

#include "console/bounded_text.hpp"

namespace console {

enum class IoKind : unsigned char {
  none,  // no error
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
};

struct IoErrorRow {
  IoKind kind;
  int number;
  std::string_view message;
};

inline constexpr IoErrorRow io_error_table[] = {
    {IoKind::file_not_found, 2, "File not found"},
    {IoKind::invalid_filename, 3, "Invalid filename"},
    {IoKind::too_many_open_files, 4, "Too many open files"},
    {IoKind::access_denied, 5, "Access denied"},
    {IoKind::invalid_handle, 6, "Invalid file handle"},
    {IoKind::invalid_drive, 15, "Invalid drive specified"},
    {IoKind::disk_full, 101, "Disk Full"},
    {IoKind::not_open_for_input, 104, "File not open for input"},
    {IoKind::invalid_input, 106, "Invalid input"},
};

struct IoError {
  IoKind kind = IoKind::none;
  int system_code = 0;  // for unlisted: the system's own error number

  explicit operator bool() const { return kind != IoKind::none; }
  friend bool operator==(const IoError&, const IoError&) = default;

  static constexpr int unlisted_base = 1000;
  constexpr int number() const {
    for (const IoErrorRow& row : io_error_table) {
      if (row.kind == kind) return row.number;
    }
    return kind == IoKind::unlisted ? unlisted_base + system_code : 0;
  }
};

// The outcome of one read: 0 bytes with no error is the end of input.
struct ReadResult {
  std::size_t count;
  IoError error;
};

// The message of an error:
//   {IoKind::disk_full}       -> "Disk Full"
//   {IoKind::unlisted, 104}   -> "Unknown Run-Time error : 1104"
//   {IoKind::unlisted, -993}  -> "Unknown Run-Time error : 007" (at least three digits)
using IoErrorMessage = BoundedText<64>;
IoErrorMessage io_error_message(IoError error);

}  // namespace console

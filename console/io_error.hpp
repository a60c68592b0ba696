// What went wrong in a read or a write, in the dialogue's own kinds: the
// platform layer reports them, the failure report names them. Each kind of the
// report's message table has its number there; a system error that none of
// them describes keeps the system's own number, shown as a number of no kind
// of the table:
//
//   {IoKind::access_denied}                  number 5     "Access denied"
//   {IoKind::disk_full}                      number 101   "Disk Full"
//   {IoKind::invalid_input}                  number 106   "Invalid input"
//   {IoKind::unlisted, 5} (EIO on Linux)     number 1005  "Unknown Run-Time error : 1005"
#pragma once

namespace console {

enum class IoKind : unsigned char {
  none,  // no error
  file_not_found,
  invalid_filename,
  too_many_open_files,
  access_denied,
  invalid_handle,
  invalid_drive,
  read_past_end,
  disk_full,
  not_assigned,
  not_open,
  not_open_for_input,
  not_open_for_output,
  invalid_input,
  unlisted,  // a system error that no kind above describes
};

struct IoError {
  IoKind kind = IoKind::none;
  int system_code = 0;  // for unlisted: the system's own error number

  explicit operator bool() const { return kind != IoKind::none; }
  friend bool operator==(const IoError&, const IoError&) = default;

  // The number of the message table; above every number of the table for an
  // unlisted error, so that its message can be no other error's.
  static constexpr int unlisted_base = 1000;
  constexpr int number() const {
    constexpr int numbers[] = {0, 2, 3, 4, 5, 6, 15, 100, 101, 102, 103, 104, 105, 106};
    static_assert(sizeof numbers / sizeof numbers[0] == static_cast<int>(IoKind::unlisted),
                  "one number for each kind of the table");
    return kind == IoKind::unlisted ? unlisted_base + system_code : numbers[static_cast<int>(kind)];
  }
};

}  // namespace console

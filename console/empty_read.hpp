// What a read of standard input that gave no bytes means. At a Windows
// console, Ctrl+C makes a pending read return at once with no bytes, its
// error not reliably set (success, or "operation aborted"), while the system
// ends the process from another thread: taken at once as the end of input, it
// would let the program write its next prompt, or a report, before it is
// ended. So there such a read ends the input only after a short wait, in which
// a pending Ctrl+C ends the process first. A pipe or a file is no console:
//
//   from a console, succeeded              -> end_after_wait
//   from a console, failed, aborted        -> end_after_wait
//   from a console, failed otherwise       -> failed (the error says which)
//   not a console, succeeded               -> end_at_once
//   not a console, failed (aborted or not) -> failed
#pragma once

namespace console {

enum class EmptyRead { end_at_once, end_after_wait, failed };

constexpr EmptyRead classify_empty_read(bool from_console, bool succeeded, bool aborted) {
  if (from_console && (succeeded || aborted)) return EmptyRead::end_after_wait;
  return succeeded ? EmptyRead::end_at_once : EmptyRead::failed;
}

// How long a console read of no bytes waits for a Ctrl+C to end the process:
// long enough for the system to start its handler thread, short enough that
// the end-of-input key (Ctrl+Z, Enter) still ends the input at once to a person.
inline constexpr unsigned ctrl_c_grace_ms = 200;

}  // namespace console

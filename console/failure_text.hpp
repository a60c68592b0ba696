// What the report says of a failure: its class and its message, in the line
// the report gives them, made from the kind's row of the one table
// (failure_text.cpp). A system error that no kind describes also shows the
// system's own number plus 1000, in at least three digits: the kinds of the
// reads, writes and entries have input/output error numbers below 1000 of
// their own (2 file_not_found, 3 invalid_filename, 4 too_many_open_files,
// 5 access_denied, 6 invalid_handle, 15 invalid_drive, 101 disk_full,
// 104 not_open_for_input, 106 invalid_input), which the report never prints,
// and a small system number must not read as one of them. A floating-point
// fault has no number.
//
//   {disk_full}          -> "EInOutError: Disk Full"
//   {division_by_zero}   -> "EZeroDivide: Floating point division by zero"
//   {unlisted, 5}        -> "EInOutError: Unknown Run-Time error : 1005"   (EIO on Linux)
//   {unlisted, -993}     -> "EInOutError: Unknown Run-Time error : 007"    (a negative code,
//                           a Windows code above 2^31, can fall below 1000)
#pragma once

#include "console/bounded_text.hpp"
#include "console/failure.hpp"

namespace console {

// Wide enough for the longest class and message, with any system code.
using FailureLine = BoundedText<64>;

FailureLine failure_line(Failure failure);

}  // namespace console

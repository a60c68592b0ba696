// What the report says of a failure: its class and its message, in the line
// the report gives them, made from the kind's row of the one table
// (failure_kind.cpp). Each kind of read, write or entry failure also has its
// input/output error number there, which is printed only in the message of a
// system error that no kind describes: the system's own number plus 1000, so
// that a small one cannot read as a number of the table, in at least three
// digits. A floating-point fault has no number.
//
//   {disk_full}          -> "EInOutError: Disk Full"                       (number 101)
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

/*
 * Turns a failure into its report line by a linear search of a constant table. The matching row
 * gives class and message, appended to a fixed-size text that is returned by value, so no row is
 * ever changed. A row's number reaches the line only for an unlisted error, as the base of the
 * printed sum.
 */
#include "console/failure_kind.hpp"

#include <iterator>
#include <string_view>

namespace console {
namespace {

struct Row {
  FailureKind kind;
  std::string_view class_name;
  int number;  // 0: none
  std::string_view message;
};

constexpr Row failure_table[] = {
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

}  // namespace

FailureLine failure_line(Failure failure) {
  // The loop stops on the last row without comparing it, so a kind that has no row yields just ":
  // " rather than running past the table.
  const Row* row = std::begin(failure_table);
  while (row != std::end(failure_table) - 1 && row->kind != failure.kind) ++row;
  FailureLine line;
  line.append(row->class_name).append(": ").append(row->message);
  // The sum is made in long long, so the largest int code, 2147483647, gives 2147484647 instead of
  // overflowing.
  if (failure.kind == FailureKind::unlisted) {
    // Wide enough for any system code plus 1000.
    line.append_decimal(static_cast<long long>(row->number) + failure.system_code, 3);
  }
  return line;
}

}  // namespace console

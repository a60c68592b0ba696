/*
 * Makes the line that names a failure in the report. The kind selects a row of a constant table,
 * whose class and message are joined with ": ". For an unlisted error the message ends in a colon
 * and a space, and the shifted system code follows it.
 */
#include "console/failure_text.hpp"

#include <iterator>
#include <string_view>

namespace console {
namespace {

struct Row {
  FailureKind kind;
  std::string_view class_name;
  std::string_view message;
};

// Rows are matched by kind, not by position, so their order is free except for the last one, where
// the search ends.
constexpr Row failure_table[] = {
    {FailureKind::file_not_found, "EInOutError", "File not found"},
    {FailureKind::invalid_filename, "EInOutError", "Invalid filename"},
    {FailureKind::too_many_open_files, "EInOutError", "Too many open files"},
    {FailureKind::access_denied, "EInOutError", "Access denied"},
    {FailureKind::invalid_handle, "EInOutError", "Invalid file handle"},
    {FailureKind::invalid_drive, "EInOutError", "Invalid drive specified"},
    {FailureKind::disk_full, "EInOutError", "Disk Full"},
    {FailureKind::not_open_for_input, "EInOutError", "File not open for input"},
    {FailureKind::invalid_input, "EInOutError", "Invalid input"},
    {FailureKind::unlisted, "EInOutError", "Unknown Run-Time error : "},  // + the number
    {FailureKind::invalid_operation, "EInvalidOp", "Invalid floating point operation"},
    {FailureKind::division_by_zero, "EZeroDivide", "Floating point division by zero"},
    {FailureKind::overflow, "EOverflow", "Floating point overflow"},
    {FailureKind::none, "", ""},  // last: what a kind without a row gets
};

// Added to an unlisted system error's number: above every kind's own.
constexpr long long unlisted_base = 1000;

}  // namespace

FailureLine failure_line(Failure failure) {
  // Stopping one short of the end keeps `row` valid for a kind that matches nothing.
  const Row* row = std::begin(failure_table);
  while (row != std::end(failure_table) - 1 && row->kind != failure.kind) ++row;
  FailureLine line;
  line.append(row->class_name).append(": ").append(row->message);
  // The base is a long long, so the addition is too: the lowest int code, -2147483648, gives
  // -2147482648 without overflow.
  if (failure.kind == FailureKind::unlisted) {
    // Wide enough for any system code plus 1000.
    line.append_decimal(unlisted_base + failure.system_code, 3);
  }
  return line;
}

}  // namespace console

/*
 * Builds the report text of a failure from its table row, adding a number only for an unlisted
 * system error.
 */
#include "console/failure_kind.hpp"

namespace console {

FailureText failure_text(FailureKind kind, int system_code) {
  const FailureRow& row = failure_row(kind);
  FailureText text{row.class_name, {}};
  text.message.append(row.message);
  if (kind == FailureKind::unlisted) {
    text.message.append_decimal(IoError{kind, system_code}.number(), 3);
  }
  return text;
}

}  // namespace console

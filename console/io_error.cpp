/*
 * Turns an error into display text, from its table row or else its number.
 */
#include "console/io_error.hpp"

namespace console {

IoErrorMessage io_error_message(IoError error) {
  IoErrorMessage message;
  for (const IoErrorRow& row : io_error_table) {
    if (row.kind == error.kind) return message.append(row.message), message;
  }
  // IoKind::none has no row either, so it ends here as 000.
  message.append("Unknown Run-Time error : ").append_decimal(error.number(), 3);
  return message;
}

}  // namespace console

// Standard input as the dialogue sees it: blanks skipped across lines, one
// number token, the rest of the line discarded. Over a ByteSource and a buffer
// of the caller's; the input has no remembered end: each use of an empty
// buffer asks the source again.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/byte_io.hpp"

namespace console {

enum class TokenKind {
  number,          // text holds the token, whatever it is (at most 255 bytes)
  end_at_once,     // the input ended before any byte was skipped
  end_after_skip,  // the input ended after at least one blank or line end
  end_mark,        // a 0x1A byte, directly or after blanks (left in place)
  read_error,      // error says which
};

struct Token {
  TokenKind kind;
  std::string_view text;  // valid until the next call
  Failure error;
};

class InputReader {
 public:
  static constexpr std::size_t max_token = 255;

  InputReader(ByteSource& source, std::span<char> buffer);

  // Skips blanks (0x00-0x20 but 0x1A), then takes the number token.
  Token next_token();

  // Discards up to and including the line end: LF, CR, or CR LF even when the
  // LF comes with the next read. Stops in front of 0x1A and at the end of
  // input. Returns the error of a failed read, none otherwise.
  Failure discard_line();

 private:
  // Asks the source for more once the bytes are used up: false at the end of
  // input or on an error.
  bool refill();

  ByteSource& source_;
  char* buffer_;
  std::size_t capacity_;
  const char* pos_;
  const char* end_;
  Failure error_;
  char token_[max_token];
};

}  // namespace console

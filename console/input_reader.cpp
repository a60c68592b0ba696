#include "console/input_reader.hpp"

#include <cstring>

#include "console/byte_scan.hpp"

namespace console {

InputReader::InputReader(ByteSource& source, std::span<char> buffer)
    : source_(source),
      buffer_(buffer.data()),
      capacity_(buffer.size()),
      pos_(buffer.data()),
      end_(buffer.data()) {}

bool InputReader::refill() {
  const ReadResult r = source_.read(buffer_, capacity_);
  error_ = r.error;
  pos_ = buffer_;
  end_ = buffer_ + (r.error ? 0 : r.count);
  return pos_ != end_;
}

Token InputReader::next_token() {
  bool skipped = false;
  for (;;) {
    if (pos_ == end_ && !refill()) {
      if (error_) return {TokenKind::read_error, {}, error_};
      return {skipped ? TokenKind::end_after_skip : TokenKind::end_at_once, {}, {}};
    }
    const char* stop = skip_blanks(pos_, end_);
    skipped = skipped || stop != pos_;
    pos_ = stop;
    if (pos_ == end_) continue;
    if (*pos_ == end_mark) return {TokenKind::end_mark, {}, {}};
    break;
  }

  // The token runs to the end of input or the byte that ends it; bytes past
  // the 255th stay for the line discard.
  std::size_t length = 0;
  for (;;) {
    while (pos_ != end_ && !ends_token(static_cast<unsigned char>(*pos_)) && length < max_token) {
      token_[length++] = *pos_++;
    }
    if (pos_ != end_ || length == max_token) break;
    if (!refill()) {
      if (error_) return {TokenKind::read_error, {}, error_};
      break;
    }
  }
  return {TokenKind::number, {token_, length}, {}};
}

Failure InputReader::discard_line() {
  for (;;) {
    if (pos_ == end_ && !refill()) return error_;
    pos_ = find_line_stop(pos_, end_);
    if (pos_ == end_) continue;
    const char stop = *pos_;
    if (stop == end_mark) return {};
    ++pos_;
    if (stop == '\n') return {};
    // A CR ends the line; an LF right after it belongs to it, even when it only
    // arrives with the next read.
    if (pos_ == end_ && !refill()) return error_;
    if (*pos_ == '\n') ++pos_;
    return {};
  }
}

}  // namespace console

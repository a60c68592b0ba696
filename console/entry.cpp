#include "console/entry.hpp"

#include "console/token_syntax.hpp"

namespace console {
namespace {

constexpr Failure invalid_entry{FailureKind::invalid_input};

// Converts the token, or decides the value at the end of input or the mark:
// zero for an integer entry (`zero_when_missing`), invalid for a real one,
// except that both read zero at the end of input after a skipped blank. An
// invalid entry leaves the rest of the line in place.
template <class T, class Convert>
Entry<T> read_entry(InputReader& reader, bool zero_when_missing, Convert convert) {
  const Token token = reader.next_token();
  Entry<T> entry{T{}, {}};
  switch (token.kind) {
    case TokenKind::read_error:
      return {T{}, token.error};
    case TokenKind::end_at_once:
    case TokenKind::end_mark:
      if (!zero_when_missing) return {T{}, invalid_entry};
      break;
    case TokenKind::end_after_skip:
      break;
    case TokenKind::number: {
      const auto value = convert(token.text);
      if (!value) return {T{}, invalid_entry};
      entry.value = *value;
      break;
    }
  }
  entry.failure = reader.discard_line();
  return entry;
}

}  // namespace

Entry<std::int32_t> read_integer_entry(InputReader& reader) {
  return read_entry<std::int32_t>(reader, true,
                                  [](std::string_view text) -> std::optional<std::int32_t> {
                                    const auto value = parse_integer_token(text);
                                    if (!value) return std::nullopt;
                                    return low_32_bits(*value);
                                  });
}

Entry<double> read_real_entry(InputReader& reader) {
  return read_entry<double>(reader, false, parse_real_token);
}

}  // namespace console

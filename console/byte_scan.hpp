// Scanning the input buffer for the end of a run of blanks or of a line. Pure
// functions over a range.
//
//   skip_blanks(" \t\r\n12")  -> points at "12"
//   skip_blanks("  \x1a 1")   -> points at the 0x1A mark (never a blank)
//   find_line_stop("12 x\r\n") -> points at the CR
#pragma once

namespace console {

// The end mark: never a blank, never consumed.
inline constexpr char end_mark = 0x1A;

// Blanks are skipped before a token: 0x00 to 0x20, but the end mark.
//   is_blank(' ') -> true   is_blank('\x1a') -> false   is_blank('!') -> false
constexpr bool is_blank(unsigned char c) {
  return c <= 0x20 && c != end_mark;
}
// A token ends before any byte from 0x00 to 0x20, the end mark among them.
//   ends_token('\x1a') -> true   ends_token('\x7f') -> false
constexpr bool ends_token(unsigned char c) {
  return c <= 0x20;
}

// First byte in [begin, end) that is not a blank, a blank being any byte from
// 0x00 to 0x20 except the end mark 0x1A; end when there is none.
const char* skip_blanks(const char* begin, const char* end);

// First CR, LF or 0x1A in [begin, end); end when there is none.
const char* find_line_stop(const char* begin, const char* end);

}  // namespace console

// Scanning the input buffer for the end of a run of blanks or of a line. Pure
// functions over a range.
//
//   skip_blanks(" \t\r\n12")  -> points at "12"
//   skip_blanks("  \x1a 1")   -> points at the 0x1A mark (never a blank)
//   find_line_stop("12 x\r\n") -> points at the CR
#pragma once

namespace console {

// First byte in [begin, end) that is not a blank, a blank being any byte from
// 0x00 to 0x20 except the end mark 0x1A; end when there is none.
const char* skip_blanks(const char* begin, const char* end);

// First CR, LF or 0x1A in [begin, end); end when there is none.
const char* find_line_stop(const char* begin, const char* end);

}  // namespace console

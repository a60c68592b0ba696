// Scanning the input buffer sixteen bytes at a time. Pure functions over a range.
#pragma once

namespace console {

// First byte in [begin, end) that is not a blank, a blank being any byte from
// 0x00 to 0x20 except the end mark 0x1A; end when there is none.
const char* skip_blanks(const char* begin, const char* end);

// First CR, LF or 0x1A in [begin, end); end when there is none.
const char* find_line_stop(const char* begin, const char* end);

}  // namespace console

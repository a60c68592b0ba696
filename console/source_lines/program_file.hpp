// The program's own file, the one file the look-up reads: given to
// libbacktrace by a name of its own, and opened by its one open(), which the
// build renames to fares_open_program_file. That opening refuses any other
// name (the fall-back names libbacktrace tries after a failure among them)
// and any file that is not the running program:
//
//   the program's file, a regular file whose headers are those the system
//   loaded                                          -> a descriptor
//   a FIFO, a device, a folder (refused at once, never waited on), another
//   program's file, a file cut short, one over max_program_file, a header
//   that cannot be read, any other name              -> -1, errno ENOENT
//
// libbacktrace then reads it through read(), within its size: a file shorter
// than its own headers say ends the look-up, it is never mapped past its end.
#pragma once

#include <cstdint>

namespace console::source_lines {

// Far more than a program's file holds (theirs hold about 1.2 MB): a larger
// file is not theirs, and reading its tables would take that much memory.
inline constexpr std::uint64_t max_program_file = 256 << 20;

// The name libbacktrace is given for the program's file; null when it cannot
// be had.
const char* program_file_name();

}  // namespace console::source_lines

extern "C" int fares_open_program_file(const char* name, int flags, ...);

// The function, line and file of an address of the program, from the line
// tables of the program's own file: the one optional part of the failure
// report. The file is read only when it is the running program's (see
// program_file.hpp); a build without the part, or any doubt about the file,
// finds no place, and the report then shows the address alone.
//
//   an address in main's body            -> {"main", 17, "rental/duofare.cpp"}
//   an address in console::amount_text's -> {"console::amount_pattern_text", 166,
//                                            "console/amount_text.cpp"} (demangled
//                                            into `name` when the build demangles)
//   an address of data, or of no line    -> {"", 0, ""}
//   the program's file not its own       -> {"", 0, ""} for every address
//
// libbacktrace reads the file into memory from malloc: in the floating-point
// fault handler too, which may (the fault comes from the program's own
// arithmetic, never from inside the C library). The report runs the look-up
// apart from the program (platform::run_apart), so that no file makes it
// crash or exhaust the program.
#pragma once

#include <cstdint>

#include "console/bounded_text.hpp"
#include "console/failure_report.hpp"

namespace console::source_lines {

using Name = BoundedText<256>;

// `address` as the program's file has it (the running one less the load
// bias). The place's texts stay valid until `name` changes; the tables are
// read at the first call.
SourcePlace find(std::uintptr_t address, Name& name);

}  // namespace console::source_lines

// Every operating-system call the dialogue makes, behind one small interface;
// one implementation file per platform. It includes nothing of the dialogue or
// the report: it calls back only what it is given (the fault handler, the body
// run on the report's stack), and says what happened as plain values, in the
// kinds of the pure tables it consults.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/byte_io.hpp"
#include "console/failure.hpp"

namespace console::platform {

// Called for a floating-point fault of the program's own arithmetic, with the
// faulting instruction's address. It must not return.
using FaultHandler = void (*)(FailureKind kind, std::uintptr_t address);

// Before the first prompt: a write to a pipe without a reader, or beyond a
// file-size limit, fails rather than ends the process; the floating-point
// environment in place (invalid operation, division by zero and overflow
// trap; the rest masked; round to nearest; subnormals kept), its faults
// delivered to `on_fault` on the stack that `run_on_report_stack` uses.
void start(FaultHandler on_fault);

// A function that never returns, and says so in its type, so that a call of
// it needs nothing after it (the compilers' own attribute: the standard's
// [[noreturn]] is no part of a type; Clang checks it of what is passed).
typedef void (*NoReturn)() __attribute__((noreturn));

// Runs `body` on a stack whose room does not depend on the parent: the
// failure report then fits wherever the dialogue did. On Linux a static
// array, where the fault handler runs too (there `body` is called at once);
// on Windows the program's own stack, whose size its header sets, whatever
// the parent.
[[noreturn]] void run_on_report_stack(NoReturn body);

// The first character of the user's decimal separator, "." when it cannot be had.
// Writes it to `out` (at most 8 bytes) and returns its length.
std::size_t decimal_separator(char* out);

// Standard input: waits for bytes and reads them into `buffer`; 0 bytes with
// no error is the end of input (a closed pipe among them).
ReadResult read_input(char* buffer, std::size_t size);

// Standard output and error: hands the bytes over, waiting while a pipe is
// full; returns how many went.
std::size_t write_output(const char* data, std::size_t size);
std::size_t write_error(const char* data, std::size_t size);

[[noreturn]] void exit_process(int status);

// For the back-trace: the program's own file, where its line tables are, as
// the system names it (null when it cannot be had; on Windows in UTF-8), and
// an address of the running program as it lies in that file, whatever base
// the system loaded the program at.
const char* program_file();
std::uintptr_t file_address(std::uintptr_t address);

#ifdef _WIN32
// libbacktrace's one open() of a file, renamed to this by its build: opens the
// program's own file by its UTF-16 path when `name` is program_file(), and
// refuses any other name (-1, ENOENT).
extern "C" int fares_open_program_file(const char* name, int flags, ...);
#endif

}  // namespace console::platform

// Every operating-system call the dialogue makes, behind one small interface;
// one implementation file per platform. It includes nothing of the dialogue or
// the report: it calls back only what it is given (the fault handler, the body
// run on the report's stack), and says what happened as plain values, in the
// kinds of the pure tables it consults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

// Runs `body` apart from the program: on Linux in a copy of the process
// (fork), whose end, however it comes (a crash, a fault, no memory), ends
// only the copy; on Windows in the process itself. `body` fills at most
// `size` bytes of `out` and returns how many; what it filled is then in the
// program's `out`, and run_apart returns how many bytes came back: none when
// no copy could be made or it ended before handing them over. The program
// waits for the copy's end.
std::size_t run_apart(std::size_t (*body)(char* out, std::size_t size), char* out,
                      std::size_t size);

// The running program's image as the system loaded it: how far from the
// addresses its file gives it the system placed it (0 where it lies as
// linked), so that an address of the running program less `bias` is the one
// its file has, the same from run to run; and the headers the system loaded
// of the file, in memory (on Linux its program header table, on Windows its
// PE headers), empty when they cannot be had.
struct LoadedImage {
  std::uintptr_t bias;
  std::span<const unsigned char> headers;
};
LoadedImage loaded_image();

}  // namespace console::platform

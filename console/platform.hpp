// Every operating-system call the dialogue makes, behind one small interface;
// one implementation file per platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/byte_io.hpp"

namespace console::platform {

// Before the first prompt: a closed output pipe becomes a failed write rather
// than a signal; the floating-point environment (invalid operation, division by
// zero and overflow trap; the rest masked; round to nearest; subnormals kept)
// and the delivery of its faults to stop_on_fault.
void start();

// The first character of the user's decimal separator, "." when it cannot be had.
// Writes it to `out` (at most 8 bytes) and returns its length.
std::size_t decimal_separator(char* out);

// Standard input: waits for bytes and reads them into `buffer`; a closed pipe
// is the end of input.
ReadResult read_input(char* buffer, std::size_t size);

// Standard output and error: hands the bytes over, returns how many went.
std::size_t write_output(const char* data, std::size_t size);
std::size_t write_error(const char* data, std::size_t size);

[[noreturn]] void exit_process(int status);

// For the back-trace: the program's own file, where its line tables are (null
// when the reader finds it itself), and an address of the running program as
// it lies in that file, whatever base the system loaded the program at.
const char* program_file();
// Bytes the stack can still grow by below the caller's frame: the line
// look-up takes far more than a dialogue, and a stack that cannot hold it must
// not end the report half-written.
std::size_t stack_room();
std::uintptr_t file_address(std::uintptr_t address);

}  // namespace console::platform

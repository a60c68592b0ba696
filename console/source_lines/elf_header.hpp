// Where a program's file holds its program header table, read from the
// file's first 64 bytes, the ELF header, as the x86-64 Linux programs have it.
// Pure, so that it is tested on any machine:
//
//   "\x7f" "ELF", 64-bit, little-endian, x86-64, entries of 56 bytes
//                                      -> {e_phoff, e_phnum * 56}
//   another class, byte order, machine or entry size, no entry, more than
//   max_program_headers, bytes cut short -> nothing
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace console {

inline constexpr std::size_t elf_header_size = 64;
inline constexpr std::size_t program_header_size = 56;
// Far more than a program has (the programs have about a dozen).
inline constexpr std::size_t max_program_headers = 64;

struct FileRange {
  std::uint64_t offset;
  std::uint64_t size;
};

std::optional<FileRange> program_header_table(std::span<const unsigned char> elf_header);

}  // namespace console

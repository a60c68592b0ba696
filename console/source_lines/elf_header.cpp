/*
 * Accepts only a 64-bit little-endian x86-64 ELF header and turns its fields into the byte range
 * of the program header table. The range is the file's own claim, so a caller must bound it by the
 * file's size before reading there.
 */
#include "console/source_lines/elf_header.hpp"

#include <cstring>

#include "console/little_endian.hpp"

namespace console {
namespace {

constexpr unsigned char elf_magic[4] = {0x7f, 'E', 'L', 'F'};
constexpr unsigned char class_64 = 2;         // EI_CLASS: ELFCLASS64
constexpr unsigned char little_endian = 1;    // EI_DATA: ELFDATA2LSB
constexpr std::uint64_t machine_x86_64 = 62;  // e_machine: EM_X86_64

}  // namespace

std::optional<FileRange> program_header_table(std::span<const unsigned char> header) {
  // The size test comes first: it makes the indexing here and the unchecked read_le calls below
  // stay inside the header.
  if (header.size() < elf_header_size || std::memcmp(header.data(), elf_magic, 4) != 0 ||
      header[4] != class_64 || header[5] != little_endian) {
    return std::nullopt;
  }
  std::uint64_t machine = 0, offset = 0, entry_size = 0, count = 0;
  read_le(header, 18, 2, machine);     // e_machine
  read_le(header, 32, 8, offset);      // e_phoff
  read_le(header, 54, 2, entry_size);  // e_phentsize
  read_le(header, 56, 2, count);       // e_phnum
  if (machine != machine_x86_64 || entry_size != program_header_size || count == 0 ||
      count > max_program_headers) {
    return std::nullopt;
  }
  // The cap on count keeps this at 64 * 56 = 3584 bytes or less.
  return FileRange{offset, count * program_header_size};
}

}  // namespace console

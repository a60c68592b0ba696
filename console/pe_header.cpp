#include "console/pe_header.hpp"

#include <cstddef>

namespace console {
namespace {

// Little-endian fields of `size` bytes at `at`; false when they lie outside.
bool field(std::span<const unsigned char> bytes, std::size_t at, std::size_t size,
           std::uint64_t& value) {
  if (at > bytes.size() || size > bytes.size() - at) return false;
  value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[at + i];
  return true;
}

constexpr std::uint64_t dos_magic = 0x5A4D;     // "MZ"
constexpr std::uint64_t nt_signature = 0x4550;  // "PE\0\0"
constexpr std::uint64_t pe32_plus_magic = 0x20B;
constexpr std::size_t new_header_offset = 0x3C;  // e_lfanew
constexpr std::size_t optional_header = 4 + 20;  // after the signature and the file header
constexpr std::size_t image_base = 24;           // in a PE32+ optional header

}  // namespace

std::uint64_t linked_image_base(std::span<const unsigned char> head) {
  std::uint64_t magic = 0, nt = 0, signature = 0, optional_magic = 0, base = 0;
  if (!field(head, 0, 2, magic) || magic != dos_magic) return 0;
  if (!field(head, new_header_offset, 4, nt)) return 0;
  if (!field(head, nt, 4, signature) || signature != nt_signature) return 0;
  if (!field(head, nt + optional_header, 2, optional_magic) || optional_magic != pe32_plus_magic) {
    return 0;
  }
  return field(head, nt + optional_header + image_base, 8, base) ? base : 0;
}

}  // namespace console

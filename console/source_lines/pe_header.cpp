/*
 * Compares two copies of a PE32+ image's headers while skipping the eight bytes of the image base.
 * Each copy is first parsed and bounded on its own, and the bytes are compared only when both
 * parses give the same offsets, so one set of bounds serves both.
 */
#include "console/source_lines/pe_header.hpp"

#include <cstdint>
#include <cstring>
#include <optional>

#include "console/little_endian.hpp"

namespace console {
namespace {

constexpr std::uint64_t dos_magic = 0x5A4D;         // "MZ"
constexpr std::uint64_t nt_signature = 0x00004550;  // "PE\0\0"
constexpr std::uint64_t pe32_plus_magic = 0x20B;
constexpr std::size_t new_header_offset = 0x3C;  // e_lfanew
constexpr std::size_t file_header = 4;           // after the signature
constexpr std::size_t optional_header = 4 + 20;  // after the signature and the file header
constexpr std::size_t image_base = 24;           // in a PE32+ optional header
constexpr std::size_t section_header_size = 40;

struct Layout {
  std::uint64_t image_base_at;  // the field the loader rewrites
  std::uint64_t end;            // of the section table
};

std::optional<Layout> layout(std::span<const unsigned char> head) {
  std::uint64_t magic = 0, nt = 0, signature = 0, sections = 0, optional_size = 0, kind = 0;
  if (!read_le(head, 0, 2, magic) || magic != dos_magic) return std::nullopt;
  if (!read_le(head, new_header_offset, 4, nt)) return std::nullopt;
  // nt comes from the file but has at most 32 bits, so the 64-bit sums below cannot wrap; read_le
  // refuses an offset outside head.
  if (!read_le(head, nt, 4, signature) || signature != nt_signature) return std::nullopt;
  // An optional header of at least 32 bytes holds the whole image base field, so end is never
  // below image_base_at + 8.
  if (!read_le(head, nt + file_header + 2, 2, sections) ||
      !read_le(head, nt + file_header + 16, 2, optional_size) ||
      !read_le(head, nt + optional_header, 2, kind) || kind != pe32_plus_magic ||
      optional_size < image_base + 8) {
    return std::nullopt;
  }
  // With nt 248, optional_size 240 and 6 sections: 248 + 24 + 240 + 240 = 752.
  const std::uint64_t end = nt + optional_header + optional_size + sections * section_header_size;
  if (end > head.size()) return std::nullopt;
  return Layout{nt + optional_header + image_base, end};
}

}  // namespace

bool same_image_headers(std::span<const unsigned char> file,
                        std::span<const unsigned char> loaded) {
  const auto in_file = layout(file);
  const auto in_memory = layout(loaded);
  if (!in_file || !in_memory || in_file->end != in_memory->end ||
      in_file->image_base_at != in_memory->image_base_at) {
    return false;
  }
  const std::uint64_t base = in_file->image_base_at;
  // For that layout, bytes 0 to 295 and 304 to 751 are compared.
  return std::memcmp(file.data(), loaded.data(), base) == 0 &&
         std::memcmp(file.data() + base + 8, loaded.data() + base + 8, in_file->end - base - 8) ==
             0;
}

}  // namespace console

// A little-endian field: of an executable's header, of the frames a look-up
// hands back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace console {

// The `size` bytes at `at` of `bytes` as a little-endian number in `value`;
// false, and `value` untouched, when they lie outside `bytes`.
inline bool read_le(std::span<const unsigned char> bytes, std::uint64_t at, std::size_t size,
                    std::uint64_t& value) {
  if (at > bytes.size() || size > bytes.size() - at) return false;
  std::uint64_t read = 0;
  for (std::size_t i = size; i-- > 0;) read = read << 8 | bytes[at + i];
  value = read;
  return true;
}

// `value`'s low `size` bytes, little-endian, at `out`.
inline void write_le(std::uint64_t value, std::size_t size, unsigned char* out) {
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace console

// A little-endian field of an executable's header.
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

}  // namespace console

// The base a Windows program was linked for, read from the first bytes of its
// file (the loader rewrites the header in memory with the base it chose).
// Pure, so that it is tested on any machine:
//
//   "MZ" ... e_lfanew at 0x3C -> "PE\0\0", a PE32+ optional header -> its ImageBase
//   a 32-bit (PE32) header, a bad signature, bytes cut short       -> 0 (unknown)
#pragma once

#include <cstdint>
#include <span>

namespace console {

std::uint64_t linked_image_base(std::span<const unsigned char> head);

}  // namespace console

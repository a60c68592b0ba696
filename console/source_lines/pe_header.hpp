// Whether the first bytes of a Windows program's file hold the headers of the
// image the system loaded from it: the same PE32+ headers, from the DOS header
// to the end of the section table, byte for byte but the image base, which the
// loader rewrites in memory with the base it chose. Pure, so that it is
// tested on any machine:
//
//   the running program's own file                    -> true
//   another program, or another build of it (a size, a section, an entry
//   point differs)                                    -> false
//   not PE32+ ("MZ", e_lfanew at 0x3C, "PE\0\0", magic 0x20B), bytes cut
//   short of the section table's end, in either       -> false
#pragma once

#include <span>

namespace console {

bool same_image_headers(std::span<const unsigned char> file, std::span<const unsigned char> loaded);

}  // namespace console

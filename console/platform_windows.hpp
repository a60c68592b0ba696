// What the Windows platform layer alone declares: read_input's one read of
// standard input, and all Windows said of it, which decide_windows_read
// turns into the read's outcome. Apart from read_input, so that its account of
// real handles (a file, the null device, a pipe, no handle at all) is tested.
#pragma once

#include <cstdint>

#include "console/read_outcome.hpp"

namespace console::platform {

WindowsRead read_input_once(char* buffer, std::uint32_t size);

}  // namespace console::platform

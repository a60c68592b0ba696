// The frames of a failure's back-trace, with their source places.
//
//   an address in main               -> one frame: main, its line and file
//   a fault in the amount display    -> its frame, then each calling frame
//                                       out to main, as the unwinder finds them
//                                       through the signal's frame
//   a return address outside main    -> its frame alone: a failed entry or
//                                       write is reported from the report's own
//                                       stack, which holds none of its callers
//   an address without source information (data, or a build without line
//   tables)                          -> one frame with the address alone
//
// The names and files the frames point to stay valid until the next call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/failure_report.hpp"

namespace console {

// The most frames a report shows: the failing step's and its callers' out to
// main. A fault in the amount display, the deepest failure, shows four.
inline constexpr std::size_t max_frames = 16;

// Fills at most max_frames of `frames`; returns how many.
std::size_t find_frames(std::uintptr_t address, AddressKind kind, std::span<Frame> frames);

}  // namespace console

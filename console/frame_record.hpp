// The frames of a back-trace as bytes, as the copy of the process that looked
// them up hands them back: a count, then for each frame its address, line,
// and the lengths and bytes of its function and file. Pure, so that it is
// tested on any machine:
//
//   {0x4011A2 main, line 12 of rental/dayfare.cpp}
//     -> 01 00 00 00 | A2 11 40 00 00 00 00 00 | 0C 00 00 00 | 04 00 | 12 00 |
//        "main" "rental/dayfare.cpp"
//   a text longer than record_text_size           -> cut to it
//   frames that do not fit in `out`               -> left out, from the last
//   bytes cut short, a length beyond the texts' room, bytes left over,
//   no frame, more frames than `frames` holds     -> no frame (0)
#pragma once

#include <cstddef>
#include <span>

#include "console/bounded_text.hpp"
#include "console/failure_report.hpp"

namespace console {

inline constexpr std::size_t record_text_size = 256;

// Where decoded frames keep their texts: one function and one file for each.
struct FrameTexts {
  BoundedText<record_text_size> function;
  BoundedText<record_text_size> file;
};

// The most bytes `count` frames take.
constexpr std::size_t frame_record_size(std::size_t count) {
  return 4 + count * (8 + 4 + 2 + 2 + 2 * record_text_size);
}

// Writes `frames` into `out`; returns the bytes written.
std::size_t encode_frames(std::span<const Frame> frames, std::span<char> out);

// Reads frames back from `bytes` into `frames`, their texts in `texts` (as
// many as `frames`); returns how many, 0 unless `bytes` is whole.
std::size_t decode_frames(std::span<const char> bytes, std::span<Frame> frames,
                          std::span<FrameTexts> texts);

}  // namespace console

// The frames a look-up hands back from the copy of the process it ran in:
// whole, or none at all.
#include "console/frame_record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform.hpp"

namespace {

using console::Frame;
using console::FrameTexts;

const Frame sample[] = {
    {0xE3C9, {"console::amount_pattern_text", 168, "console/amount_text.cpp"}},
    {0xD1B7, {"console::AmountText::append_to", 96, "console/dialogue.cpp"}},
    {0xCCD5, {"main", 27, "rental/quadfare.cpp"}},
    {0x1234, {"", 0, ""}},
};

// The vector's size is the room offered to encode_frames, and the count it returns trims the
// vector, so the result holds the written bytes alone and is empty when nothing fitted.
std::vector<char> encoded(std::span<const Frame> frames, std::size_t room = 4096) {
  std::vector<char> out(room);
  out.resize(console::encode_frames(frames, out));
  return out;
}

void expect_same(const Frame& got, const Frame& want) {
  EXPECT_EQ(got.address, want.address);
  EXPECT_EQ(got.place.function, want.place.function);
  EXPECT_EQ(got.place.line, want.place.line);
  EXPECT_EQ(got.place.file, want.place.file);
}

TEST(FrameRecord, RoundTrip) {
  const std::vector<char> bytes = encoded(sample);
  // A 4-byte count, 16 bytes of fixed fields per frame, then the texts without closing nulls: 4 +
  // 64 + 124 = 192 bytes.
  EXPECT_EQ(bytes.size(), 4 + 4 * 16 + 28 + 23 + 30 + 20 + 4 + 19U);
  Frame frames[8];
  FrameTexts texts[8];
  // There is room for eight frames, so the 4 has to come from the bytes and not from the size of
  // the arrays.
  ASSERT_EQ(console::decode_frames(bytes, frames, texts), 4U);
  for (std::size_t i = 0; i < 4; ++i) expect_same(frames[i], sample[i]);
}

TEST(FrameRecord, LittleEndianFields) {
  const Frame one[] = {{0x4011A2, {"main", 12, "rental/dayfare.cpp"}}};
  const std::vector<char> bytes = encoded(one);
  const std::string head(bytes.data(), 20);
  EXPECT_EQ(head, std::string("\x01\0\0\0\xA2\x11\x40\0\0\0\0\0\x0C\0\0\0\x04\0\x12\0", 20));
  EXPECT_EQ(std::string(bytes.data() + 20, bytes.size() - 20), "mainrental/dayfare.cpp");
}

TEST(FrameRecord, LongTextsAreCutAndWhatDoesNotFitIsLeftOut) {
  const std::string long_name(300, 'n');
  const Frame frames_in[] = {{1, {long_name, 1, "f"}}, {2, {"g", 2, "h"}}};
  Frame frames[4];
  FrameTexts texts[4];
  const std::vector<char> bytes = encoded(frames_in);
  ASSERT_EQ(console::decode_frames(bytes, frames, texts), 2U);
  EXPECT_EQ(frames[0].place.function, long_name.substr(0, console::record_text_size));
  // Room for the first frame only: the second is left out, the first whole.
  const std::vector<char> short_room = encoded(frames_in, 4 + 16 + 256 + 1);
  ASSERT_EQ(console::decode_frames(short_room, frames, texts), 1U);
  EXPECT_EQ(frames[0].address, 1U);
  // Three bytes cannot hold even the 4-byte count, so nothing is written.
  EXPECT_EQ(encoded(frames_in, 3).size(), 0U);
}

TEST(FrameRecord, AnythingButWholeBytesIsNoFrame) {
  const std::vector<char> whole = encoded(sample);
  Frame frames[8];
  FrameTexts texts[8];
  // The cuts run from 0 to 191 bytes, so some leave whole frames in front of the cut; those are
  // refused too.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_EQ(console::decode_frames({whole.data(), cut}, frames, texts), 0U) << "cut at " << cut;
  }
  std::vector<char> longer = whole;
  longer.push_back('x');
  EXPECT_EQ(console::decode_frames(longer, frames, texts), 0U) << "a byte left over";
  // With room for three of the four frames, decoding refuses them all instead of returning the
  // first three.
  EXPECT_EQ(console::decode_frames(whole, {frames, 3}, texts), 0U) << "more than it holds";
  EXPECT_EQ(console::decode_frames(encoded({}), frames, texts), 0U) << "no frame";
  std::vector<char> too_long = whole;
  too_long[4 + 12] = 0x01;  // the first function's length, now 0x101
  too_long[4 + 13] = 0x01;
  EXPECT_EQ(console::decode_frames(too_long, frames, texts), 0U) << "a length beyond the room";
}

std::size_t fill(char* out, std::size_t size) {
  const std::string text = "handed back";
  if (size < text.size()) return 0;
  text.copy(out, text.size());
  return text.size();
}

// What the copy fills comes back to the program.
TEST(RunApart, HandsBackWhatTheBodyFilled) {
  char out[64] = {};
  ASSERT_EQ(console::platform::run_apart(fill, out, sizeof out), 11U);
  EXPECT_EQ(std::string(out, 11), "handed back");
}

#ifndef _WIN32
std::size_t crash(char* out, std::size_t size) {
  // The bytes are written before the trap, so the 0 expected below shows that a filled buffer does
  // not count unless the body returns.
  fill(out, size);
  __builtin_trap();
}

// On Linux the body runs in a copy: its crash ends the copy alone, and
// nothing comes back.
TEST(RunApart, ACrashEndsOnlyTheCopy) {
  char out[64] = {};
  EXPECT_EQ(console::platform::run_apart(crash, out, sizeof out), 0U);
}
#endif

}  // namespace

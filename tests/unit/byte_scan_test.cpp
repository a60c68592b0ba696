#include "console/byte_scan.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each stop byte at every offset of a 300-byte buffer: in each 16-byte quarter
// of the four whole 64-byte steps, and in the 44 bytes past the last one.
TEST(ByteScan, SkipBlanksStopsAtFirstNonBlankOrMark) {
  for (int stop : {0x1A, 0x21, 0x30, 0x7F, 0x80, 0xFF}) {
    for (std::size_t at = 0; at < 300; ++at) {
      std::string text(300, ' ');
      for (std::size_t i = 0; i < at; ++i)
        text[i] = static_cast<char>(i % 0x21 == 0x1A ? 0 : i % 0x21);
      text[at] = static_cast<char>(stop);
      EXPECT_EQ(console::skip_blanks(text.data(), text.data() + text.size()) - text.data(),
                static_cast<std::ptrdiff_t>(at))
          << "stop " << stop << " at " << at;
    }
  }
  const std::string blanks(33, '\t');
  EXPECT_EQ(console::skip_blanks(blanks.data(), blanks.data() + blanks.size()),
            blanks.data() + blanks.size());
}

TEST(ByteScan, FindLineStopFindsCrLfOrMark) {
  for (char stop : {'\r', '\n', '\x1a'}) {
    for (std::size_t at = 0; at < 300; ++at) {
      // Other control bytes before the stop: blocks that hold some but no stop.
      std::string text(300, 'x');
      for (std::size_t i = 5; i < at; i += 40) text[i] = '\t';
      text[at] = stop;
      text[299] = '\n';
      EXPECT_EQ(console::find_line_stop(text.data(), text.data() + text.size()) - text.data(),
                static_cast<std::ptrdiff_t>(at));
    }
  }
  std::string bytes;
  for (int c = 0; c < 256; ++c) {
    if (c != '\r' && c != '\n' && c != 0x1A) bytes += static_cast<char>(c);
  }
  EXPECT_EQ(console::find_line_stop(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
}

}  // namespace

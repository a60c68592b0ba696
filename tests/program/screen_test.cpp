// The screen the terminal tests compare: what a terminal would show for the
// sequences that a Linux echo and wine's console write.
#include "screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace program_test {
namespace {

struct Case {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  std::string bytes;
  // Rows are joined by "\n", and blanks after the last character shown are left out, so a line
  // erased whole gives "".
  std::string shown;
};

class ScreenTest : public testing::TestWithParam<Case> {};

TEST_P(ScreenTest, ShowsWhatATerminalWould) {
  Screen screen;
  screen.feed(GetParam().bytes);
  EXPECT_EQ(screen.text(), GetParam().shown);
}

// Erasing includes the cursor's own cell: after "abcd", two columns back is on the c, so 1K clears
// a, b and c and leaves "   d". In the last row b lands in column 5 and c then fills column 2,
// which gives "ac  b".
INSTANTIATE_TEST_SUITE_P(
    Sequences, ScreenTest,
    testing::Values(Case{"TitleEndedByBel", "\x1B]0;title\aab", "ab"},
                    Case{"TitleEndedByEscBackslash", "\x1B]0;title\x1B\\ab", "ab"},
                    Case{"TitleThenSequence", "\x1B]0;t\x1B\\\x1B[?25lab\x1B[?25h", "ab"},
                    Case{"EchoedEraseWithBackspace", "ab\b \bc", "ac"},
                    Case{"EraseToTheEndOfTheLine", "abcd\x1B[2D\x1B[K", "ab"},
                    Case{"EraseToTheEndExplicitly", "abcd\x1B[2D\x1B[0K", "ab"},
                    Case{"EraseFromTheStartOfTheLine", "abcd\x1B[2D\x1B[1K", "   d"},
                    Case{"EraseTheWholeLine", "abcd\x1B[2K", ""},
                    Case{"EraseTheScreenFromTheCursor", "ab\r\ncd\r\nef\x1B[2;2H\x1B[J", "ab\nc"},
                    Case{"EraseTheScreenToTheCursor", "ab\r\ncd\r\nef\x1B[2;1H\x1B[1J", "\n d\nef"},
                    Case{"EraseTheWholeScreen", "ab\r\ncd\x1B[2J", ""},
                    Case{"CursorMovesAndColours", "\x1B[31ma\x1B[0m\x1B[3Cb\x1B[1;2Hc", "ac  b"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace program_test

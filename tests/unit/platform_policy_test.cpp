// The pure decisions the platform layer consults: the locale that names the
// separator and the bytes that show it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/locale_policy.hpp"

namespace {

TEST(LocalePolicy, CLocalesNeedNoLookUp) {
  for (const char* name : {"", "C", "POSIX", "C.UTF-8", "C.utf8"}) {
    EXPECT_TRUE(console::is_c_locale(name)) << name;
  }
  for (const char* name : {"fr_FR.UTF-8", "c", "C.UTF8", "en_US", "C@euro"}) {
    EXPECT_FALSE(console::is_c_locale(name)) << name;
  }
}

TEST(LocalePolicy, FirstCharacter) {
  const std::pair<std::string_view, std::size_t> rows[] = {
      {",", 1},
      {".", 1},
      {"", 0},
      {",x", 1},
      {"\xd9\xab", 2},  // U+066B ARABIC DECIMAL SEPARATOR
      {"\xe2\x80\xa4x", 3},
      {"\xf0\x9f\x98\x80", 4},
      {"\xe2\x80", 2},  // cut short: no further than the text
      {"\x80", 1},      // a stray continuation byte is one byte
  };
  for (const auto& [text, length] : rows) EXPECT_EQ(console::first_character_length(text), length);
}

// What Windows gives for the separator: the setting's length with its closing
// null (0 when it could not be read), its first unit, and that unit in the
// console's code page (its length 0 when it does not convert).
TEST(LocalePolicy, WindowsSeparator) {
  const struct {
    const char* what;
    console::WindowsSeparator said;
    std::string_view separator;
  } rows[] = {
      {"a comma", {2, u',', 1, ","}, ","},
      {"the last ASCII unit", {2, u'\x7f', 1, "?"}, "\x7f"},
      {"the first unit beyond ASCII", {2, u'\u0080', 2, "\xc2\x80"}, "\xc2\x80"},
      {"ASCII, whatever the code page makes of it", {2, u',', 2, "+-"}, ","},
      {"ASCII, not converted", {2, u',', 0, ""}, ","},
      {"the first of a longer setting", {4, u'a', 1, "a"}, "a"},
      {"non-ASCII in a UTF-8 console", {2, u'\u066b', 2, "\xd9\xab"}, "\xd9\xab"},
      {"non-ASCII in a single-byte code page", {2, u'\u00b7', 1, "\xfa"}, "\xfa"},
      {"non-ASCII that does not convert", {2, u'\u066b', 0, ""}, "."},
      {"an empty setting", {1, u'\0', 1, "\0"}, "."},
      {"no setting read", {0, u',', 1, ","}, "."},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(console::windows_separator(row.said).view(), row.separator) << row.what;
  }
}

}  // namespace

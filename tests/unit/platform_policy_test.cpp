// The pure decisions the platform layer consults: the locale that names the
// separator, the linked base of a program.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/locale_policy.hpp"
#include "console/pe_header.hpp"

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

// A PE32+ header with the image base at its place.
std::vector<unsigned char> pe_header(std::uint64_t base, std::uint16_t magic = 0x20B) {
  std::vector<unsigned char> bytes(512, 0);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  const std::size_t nt = 0x80;
  bytes[0x3C] = nt;
  bytes[nt] = 'P';
  bytes[nt + 1] = 'E';
  const std::size_t optional = nt + 24;
  bytes[optional] = magic & 0xFF;
  bytes[optional + 1] = magic >> 8;
  for (int i = 0; i < 8; ++i)
    bytes[optional + 24 + i] = static_cast<unsigned char>(base >> (8 * i));
  return bytes;
}

TEST(PeHeader, LinkedImageBase) {
  EXPECT_EQ(console::linked_image_base(pe_header(0x140000000)), 0x140000000U);
  EXPECT_EQ(console::linked_image_base(pe_header(0x400000)), 0x400000U);
  EXPECT_EQ(console::linked_image_base(pe_header(0x140000000, 0x10B)), 0U);  // PE32
  auto bad_dos = pe_header(0x140000000);
  bad_dos[0] = 'X';
  EXPECT_EQ(console::linked_image_base(bad_dos), 0U);
  auto bad_nt = pe_header(0x140000000);
  bad_nt[0x81] = 'X';
  EXPECT_EQ(console::linked_image_base(bad_nt), 0U);
  const auto whole = pe_header(0x140000000);
  EXPECT_EQ(console::linked_image_base({whole.data(), 0x80 + 24 + 24 + 7}), 0U);  // cut short
  EXPECT_EQ(console::linked_image_base({whole.data(), 0x80 + 24 + 24 + 8}), 0x140000000U);
  auto far = pe_header(0x140000000);
  far[0x3F] = 0x7F;  // e_lfanew far past the bytes read
  EXPECT_EQ(console::linked_image_base(far), 0U);
}

}  // namespace

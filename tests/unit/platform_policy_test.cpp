// The pure decisions the platform layer consults: the locale that names the
// separator and the bytes that show it, the linked base of a program, the
// extended form of its path.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/locale_policy.hpp"
#include "console/pe_header.hpp"
#include "console/windows_path.hpp"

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

// A path as GetModuleFileNameW gives it, and its extended form.
TEST(WindowsPath, ExtendedForm) {
  const std::pair<std::wstring_view, std::wstring_view> rows[] = {
      {L"C:\\fares\\dayfare.exe", L"\\\\?\\C:\\fares\\dayfare.exe"},
      {L"z:\\tmp\\a.exe", L"\\\\?\\z:\\tmp\\a.exe"},
      {L"\\\\server\\share\\a.exe", L"\\\\?\\UNC\\server\\share\\a.exe"},
      {L"\\\\?\\C:\\long\\a.exe", L"\\\\?\\C:\\long\\a.exe"},
      {L"\\\\?\\UNC\\server\\a.exe", L"\\\\?\\UNC\\server\\a.exe"},
      {L"\\\\.\\device", L"\\\\.\\device"},
      {L"C:a.exe", L"C:a.exe"},  // relative to a drive's own folder: no extended form
      {L"1:\\a.exe", L"1:\\a.exe"},
      {L"a.exe", L"a.exe"},
      {L"", L""},
  };
  for (const auto& [path, extended] : rows) {
    const console::ExtendedPath form = console::extended_path(path);
    EXPECT_EQ(std::wstring(form.prefix) + std::wstring(path.substr(form.skip)), extended);
  }
}

}  // namespace

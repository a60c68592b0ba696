// The checks that keep the line look-up to the running program's own file:
// where an ELF file's program headers are, whether a PE file's headers are
// those the system loaded, and the extended form of a Windows path.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/source_lines/elf_header.hpp"
#include "console/source_lines/pe_header.hpp"
#include "console/source_lines/windows_path.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

void put(Bytes& bytes, std::size_t at, std::size_t size, std::uint64_t value) {
  for (std::size_t i = 0; i < size; ++i)
    bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// An x86-64 ELF header with its program header table at `offset`.
Bytes elf_header(std::uint64_t offset, std::uint64_t count) {
  Bytes bytes(64, 0);
  bytes[0] = 0x7f;
  bytes[1] = 'E';
  bytes[2] = 'L';
  bytes[3] = 'F';
  bytes[4] = 2;           // 64-bit
  bytes[5] = 1;           // little-endian
  put(bytes, 16, 2, 3);   // ET_DYN
  put(bytes, 18, 2, 62);  // EM_X86_64
  put(bytes, 32, 8, offset);
  put(bytes, 54, 2, 56);
  put(bytes, 56, 2, count);
  return bytes;
}

TEST(ElfHeader, ProgramHeaderTable) {
  const auto table = console::program_header_table(elf_header(64, 13));
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->offset, 64U);
  EXPECT_EQ(table->size, 13U * 56);
  EXPECT_EQ(console::program_header_table(elf_header(0x1234567890, 64))->offset, 0x1234567890U);

  struct Row {
    const char* what;
    std::size_t at;
    unsigned char value;
  };
  const Row refused[] = {
      {"not ELF", 1, 'e'},
      {"32-bit", 4, 1},
      {"big-endian", 5, 2},
      {"another machine (i386)", 18, 3},
      {"entries of 32 bytes", 54, 32},
      {"no entry", 56, 0},
      {"65 entries", 56, 65},
  };
  for (const Row& row : refused) {
    Bytes bytes = elf_header(64, 13);
    bytes[row.at] = row.value;
    EXPECT_FALSE(console::program_header_table(bytes).has_value()) << row.what;
  }
  const Bytes whole = elf_header(64, 13);
  EXPECT_FALSE(console::program_header_table({whole.data(), 63}).has_value()) << "cut short";
}

// PE32+ headers: e_lfanew 0x80, a file header with `sections` sections and an
// optional header of 240 bytes, then the section table; every byte after the
// signature set, so that any one of them can differ.
Bytes pe_headers(std::uint64_t base, std::uint16_t sections = 3) {
  Bytes bytes(0x80 + 24 + 240 + 40 * sections + 16, 0);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  bytes[0x3C] = 0x80;
  for (std::size_t i = 0x84; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  bytes[0x80] = 'P';
  bytes[0x81] = 'E';
  bytes[0x82] = bytes[0x83] = 0;
  put(bytes, 0x80 + 4 + 2, 2, sections);
  put(bytes, 0x80 + 4 + 16, 2, 240);
  put(bytes, 0x80 + 24, 2, 0x20B);
  put(bytes, 0x80 + 24 + 24, 8, base);
  return bytes;
}

TEST(PeHeader, SameImageButTheBaseTheLoaderChose) {
  const Bytes file = pe_headers(0x140000000);
  EXPECT_TRUE(console::same_image_headers(file, pe_headers(0x140000000)));
  EXPECT_TRUE(console::same_image_headers(file, pe_headers(0x7FF6A0B40000)));
  // What lies past the section table is not compared.
  Bytes after = pe_headers(0x140000000);
  after.back() ^= 1;
  EXPECT_TRUE(console::same_image_headers(file, after));
}

TEST(PeHeader, AnyOtherByteOfTheHeadersDiffers) {
  const Bytes file = pe_headers(0x140000000);
  const std::size_t end = 0x80 + 24 + 240 + 40 * 3;
  for (std::size_t at = 0; at < end; ++at) {
    if (at >= 0x80 + 48 && at < 0x80 + 56) continue;  // the image base
    Bytes loaded = file;
    loaded[at] ^= 0x10;
    EXPECT_FALSE(console::same_image_headers(file, loaded)) << "byte " << at;
  }
}

TEST(PeHeader, RefusesWhatIsNoWholePe32PlusHeader) {
  const Bytes good = pe_headers(0x140000000);
  const std::size_t end = 0x80 + 24 + 240 + 40 * 3;
  EXPECT_TRUE(console::same_image_headers({good.data(), end}, {good.data(), end}));
  EXPECT_FALSE(console::same_image_headers({good.data(), end - 1}, good)) << "file cut short";
  EXPECT_FALSE(console::same_image_headers(good, {good.data(), end - 1})) << "memory cut short";
  Bytes pe32 = good;
  put(pe32, 0x80 + 24, 2, 0x10B);
  EXPECT_FALSE(console::same_image_headers(pe32, pe32)) << "PE32";
  Bytes far = good;
  put(far, 0x3C, 4, 0x7FFFFFFF);
  EXPECT_FALSE(console::same_image_headers(far, far)) << "e_lfanew past the bytes";
  Bytes no_mz = good;
  no_mz[0] = 'X';
  EXPECT_FALSE(console::same_image_headers(no_mz, no_mz)) << "no MZ";
  Bytes no_pe = good;
  no_pe[0x81] = 'X';
  EXPECT_FALSE(console::same_image_headers(no_pe, no_pe)) << "no PE signature";
  // Another program: another number of sections, hence another table's end.
  EXPECT_FALSE(console::same_image_headers(pe_headers(0x140000000, 4), good));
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

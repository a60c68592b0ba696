// Reads a program's version information back as Windows reads it for the
// file's properties (GetFileVersionInfo, VerQueryValue) and compares it with
// the values the build expects.
//   version_info_check PROGRAM.exe EXPECTED_FILE
// EXPECTED_FILE holds NAME=VALUE lines in UTF-8: the strings of the
// program's one translation, by name; "Translation", that translation's
// language and code page as eight hexadecimal digits; "Numbers", the fixed
// file and product versions as four numbers joined by dots. Exit status 0
// when the program holds every value as expected, 1 when it differs or holds
// none, 2 when the check cannot be made.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::wstring wide(const std::string& text) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

std::string narrow(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

// The value at `path` of the version information, empty when it has none.
std::wstring query(std::vector<char>& info, const std::wstring& path) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || value == nullptr) return {};
  const auto* text = static_cast<const wchar_t*>(value);
  std::wstring out(text, length);
  while (!out.empty() && out.back() == L'\0') out.pop_back();
  return out;
}

// The first translation as eight hexadecimal digits, language then code page.
std::string translation(std::vector<char>& info) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4) {
    return "";
  }
  const auto* words = static_cast<const WORD*>(value);
  char digits[9];
  std::snprintf(digits, sizeof digits, "%04X%04X", words[0], words[1]);
  return digits;
}

// The fixed file and product versions as "a.b.c.d", or a note of what is wrong.
std::string numbers(std::vector<char>& info) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    return "(no fixed version)";
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  if (fixed->dwSignature != 0xFEEF04BD) return "(no fixed version signature)";
  if (fixed->dwProductVersionMS != fixed->dwFileVersionMS ||
      fixed->dwProductVersionLS != fixed->dwFileVersionLS) {
    return "(a product version other than the file's)";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", fixed->dwFileVersionMS >> 16,
                fixed->dwFileVersionMS & 0xFFFF, fixed->dwFileVersionLS >> 16,
                fixed->dwFileVersionLS & 0xFFFF);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: version_info_check PROGRAM.exe EXPECTED_FILE\n");
    return 2;
  }
  std::ifstream expected(argv[2]);
  if (!expected) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
  std::vector<char> info(size);
  if (size == 0 || !GetFileVersionInfoA(argv[1], 0, size, info.data())) {
    std::printf("%s holds no version information\n", argv[1]);
    return 1;
  }
  const std::string language = translation(info);
  int status = 0, checked = 0;
  for (std::string line; std::getline(expected, line);) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
    std::string actual;
    if (name == "Translation") {
      actual = language;
    } else if (name == "Numbers") {
      actual = numbers(info);
    } else {
      actual = narrow(query(info, wide("\\StringFileInfo\\" + language + "\\" + name)));
    }
    ++checked;
    if (actual != value) {
      std::printf("%s: %s is \"%s\", not \"%s\"\n", argv[1], name.c_str(), actual.c_str(),
                  value.c_str());
      status = 1;
    }
  }
  if (checked == 0) {
    std::fprintf(stderr, "%s names no value to check\n", argv[2]);
    return 2;
  }
  if (status == 0) std::printf("%s: %d values as expected\n", argv[1], checked);
  return status;
}

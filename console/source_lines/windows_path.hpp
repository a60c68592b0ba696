// The extended form of a Windows path ("\\?\C:\..." or "\\?\UNC\server\..."),
// which the system's wide calls take at any length up to 32,767 characters,
// where a plain path stops at 260. Pure, so that it is tested on any machine.
//
//   C:\Programs\fares\dayfare.exe   -> \\?\C:\Programs\fares\dayfare.exe
//   \\server\share\dayfare.exe      -> \\?\UNC\server\share\dayfare.exe
//   \\?\C:\...  or  \\.\...         -> unchanged (extended or a device already)
//   anything else (relative)        -> unchanged
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

struct ExtendedPath {
  std::wstring_view prefix;  // written first
  std::size_t skip;          // characters of the path then left out
};

constexpr ExtendedPath extended_path(std::wstring_view path) {
  const auto is_letter = [](wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
  };
  if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\")) return {L"", 0};
  if (path.starts_with(L"\\\\")) return {L"\\\\?\\UNC\\", 2};
  if (path.size() >= 3 && is_letter(path[0]) && path[1] == L':' && path[2] == L'\\')
    return {L"\\\\?\\", 0};
  return {L"", 0};
}

}  // namespace console

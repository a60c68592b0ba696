// Which locale names the user's decimal separator, how much of the locale's
// text is its first character, and on Windows which bytes show it.
//
//   LC_ALL="" LC_NUMERIC="" LANG="fr_FR.UTF-8"  -> "fr_FR.UTF-8" (the first set and not empty)
//   is_c_locale("C.UTF-8") -> true: "." without loading anything
//   first_character_length(",")        -> 1
//   first_character_length("\u066b")   -> 2 (one UTF-8 character: lead byte and continuation)
//   first_character_length("")         -> 0
//   windows_separator({2, u',', 1, "?"})             -> ","  (ASCII: itself, in any code page)
//   windows_separator({2, u'\u066b', 2, "\xd9\xab"}) -> "\xd9\xab" (in a UTF-8 console)
//   windows_separator({2, u'\u066b', 0, ""})         -> "."  (no conversion)
//   windows_separator({0, ...}), ({1, ...})          -> "."  (no setting read, an empty one)
#pragma once

#include <cstddef>
#include <string_view>

#include "console/bounded_text.hpp"

namespace console {

inline constexpr const char* numeric_locale_variables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// The C locale and its UTF-8 variant have "." by definition.
constexpr bool is_c_locale(std::string_view name) {
  for (std::string_view c : {"", "C", "POSIX", "C.UTF-8", "C.utf8"}) {
    if (name == c) return true;
  }
  return false;
}

// A lead byte and, in UTF-8, its continuation bytes, no further than the text.
constexpr std::size_t first_character_length(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t want = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return want < text.size() ? want : text.size();
}

// What Windows said of the user's decimal separator: its setting, and the
// setting's first character in the code page the console shows.
struct WindowsSeparator {
  int setting_length;    // GetLocaleInfoEx: units written with the closing null, 0 when it failed
  char16_t first;        // the setting's first unit
  int converted_length;  // WideCharToMultiByte of that unit: bytes written, 0 when it failed
  const char* converted;
};

// The separator's bytes, "." when there is none to be had.
inline BoundedText<8> windows_separator(const WindowsSeparator& said) {
  BoundedText<8> separator;
  if (said.setting_length <= 1) return separator.append(".");
  if (said.first < 0x80) return separator.push_back(static_cast<char>(said.first));
  if (said.converted_length <= 0) return separator.append(".");
  return separator.append({said.converted, static_cast<std::size_t>(said.converted_length)});
}

}  // namespace console

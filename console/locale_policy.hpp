// Which locale names the user's decimal separator, and how much of the
// locale's text is its first character.
//
//   LC_ALL="" LC_NUMERIC="" LANG="fr_FR.UTF-8"  -> "fr_FR.UTF-8" (the first set and not empty)
//   is_c_locale("C.UTF-8") -> true: "." without loading anything
//   first_character_length(",")        -> 1
//   first_character_length("\u066b")   -> 2 (one UTF-8 character: lead byte and continuation)
//   first_character_length("")         -> 0
#pragma once

#include <cstddef>
#include <string_view>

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

}  // namespace console

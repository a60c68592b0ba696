// The texts of dayfare's dialogue, for the tests that run it.
#pragma once

#include <string>

#include "dialogue.hpp"

namespace program_test::dayfare_texts {

inline const std::string days = "entrer le nombre de jours = ";
inline const std::string km = "entrer le nombre de km = ";
inline const std::string price = "le prix de la location = ";
inline const char* const invalid = "EInOutError: Invalid input";

// Both prompts, then the price line with `amount`.
inline std::string priced(const std::string& amount) {
  return days + km + price + line(amount);
}

}  // namespace program_test::dayfare_texts

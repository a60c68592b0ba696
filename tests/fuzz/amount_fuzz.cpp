// Both amount formats for any double: no crash, the shape of the text, the two
// variants agreeing but in the four places they may differ, and the digits
// shown agreeing with the 17-digit form printed by the C library.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "check.hpp"
#include "console/amount_text.hpp"

namespace {

// The integer and two decimal digits of |v| below 1e17 from printf's 17-digit
// form, cut (not rounded) at the second decimal.
std::string cut_digits(double magnitude) {
  char text[40];
  std::snprintf(text, sizeof text, "%.16e", magnitude);
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 16);
  const int point = std::atoi(text + 19) + 1;
  std::string shown;
  for (int weight = point > 1 ? point - 1 : 0; weight >= -2; --weight) {
    const int index = point - 1 - weight;
    shown += index >= 0 && index < 17 ? digits[static_cast<std::size_t>(index)] : '0';
  }
  return shown;
}

std::string plus_one(std::string digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return digits;
    }
    *it = '0';
  }
  return "1" + digits;
}

std::string unsigned_digits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  const std::string fixed(console::amount_fixed_text(value, ".").view());
  const std::string pattern(console::amount_pattern_text(value, ".").view());  // no trap here
  FUZZ_CHECK(fixed.size() <= 255, "%a: %zu characters", value, fixed.size());
  if (std::isnan(value)) {
    FUZZ_CHECK(fixed == "Nan" && pattern.empty(), "%a", value);
    return 0;
  }
  if (std::isinf(value)) {
    FUZZ_CHECK(fixed == pattern && fixed == (value < 0 ? "-Inf" : "+Inf"), "%a", value);
    return 0;
  }
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e17) {
    FUZZ_CHECK(pattern.find('E') != std::string::npos, "%a: %s", value, pattern.c_str());
    return 0;
  }
  // Below 1e17: the layout, and digits that are the 17-digit form cut at the
  // second decimal, or that plus one unit of the last decimal.
  const std::string cut = cut_digits(magnitude);
  for (const std::string* text : {&pattern, &fixed}) {
    const std::string digits = unsigned_digits(*text);
    FUZZ_CHECK(digits == cut || digits == plus_one(cut), "%a: %s against %s", value, text->c_str(),
               cut.c_str());
    FUZZ_CHECK(text->size() >= 4 && (*text)[text->size() - 3] == '.', "%a: %s", value,
               text->c_str());
  }
  if (pattern == fixed) return 0;
  const bool zero_sign =
      pattern == "-" + fixed && unsigned_digits(fixed).find_first_not_of('0') == std::string::npos;
  const bool half_below = unsigned_digits(fixed) == plus_one(unsigned_digits(pattern));
  FUZZ_CHECK(zero_sign || half_below, "%a: pattern %s fixed %s", value, pattern.c_str(),
             fixed.c_str());
  return 0;
}

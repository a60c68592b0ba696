// The day term of a tariff: days times the daily rate in 32-bit floating
// point, both rounded to nearest, widened exactly to 64 bits. Beyond 2^24 the
// 32-bit rounding shows: 16777217 days at 1 -> 16777216.
#pragma once

#include <cstdint>

inline double day_term(std::int32_t days, float rate) {
  return static_cast<double>(static_cast<float>(days) * rate);
}

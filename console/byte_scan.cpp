#include "console/byte_scan.hpp"

#include <emmintrin.h>

namespace console {
namespace {

constexpr char end_mark = 0x1A;

bool is_blank(unsigned char c) { return c <= 0x20 && c != end_mark; }
bool is_line_stop(char c) { return c == '\r' || c == '\n' || c == end_mark; }

__m128i load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

}  // namespace

const char* skip_blanks(const char* p, const char* end) {
  const __m128i space = _mm_set1_epi8(0x20);
  const __m128i mark = _mm_set1_epi8(end_mark);
  for (; end - p >= 16; p += 16) {
    const __m128i v = load(p);
    // v <= 0x20 (unsigned) exactly when min(v, 0x20) == v.
    const __m128i blank = _mm_andnot_si128(_mm_cmpeq_epi8(v, mark),
                                           _mm_cmpeq_epi8(_mm_min_epu8(v, space), v));
    const int stops = ~_mm_movemask_epi8(blank) & 0xFFFF;
    if (stops != 0) return p + __builtin_ctz(static_cast<unsigned>(stops));
  }
  while (p != end && is_blank(static_cast<unsigned char>(*p))) ++p;
  return p;
}

const char* find_line_stop(const char* p, const char* end) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i mark = _mm_set1_epi8(end_mark);
  for (; end - p >= 16; p += 16) {
    const __m128i v = load(p);
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                     _mm_cmpeq_epi8(v, mark));
    const int stops = _mm_movemask_epi8(hit);
    if (stops != 0) return p + __builtin_ctz(static_cast<unsigned>(stops));
  }
  while (p != end && !is_line_stop(*p)) ++p;
  return p;
}

}  // namespace console

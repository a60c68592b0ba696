#include "console/byte_scan.hpp"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace console {
namespace {

bool is_line_stop(char c) {
  return c == '\r' || c == '\n' || c == end_mark;
}

#ifdef __SSE2__

// Where the processor has SSE2 (every x86-64 does), 64 bytes a step, tested
// whole first, then 16 at a time in the step where the scan stops; the bytes
// past the last whole step are looked at one by one.
struct Block {
  __m128i v[4];
  explicit Block(const char* p) {
    for (int i = 0; i < 4; ++i) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + i);
  }
};

// Bit i set where byte i of v is a blank: v <= 0x20 (unsigned) exactly when
// min(v, 0x20) == v, and not the end mark.
unsigned blanks16(__m128i v) {
  const __m128i blank = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(end_mark)),
                                         _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x20)), v));
  return static_cast<unsigned>(_mm_movemask_epi8(blank));
}

unsigned stops16(__m128i v) {
  const __m128i hit = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))),
      _mm_cmpeq_epi8(v, _mm_set1_epi8(end_mark)));
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}

// A block of blanks: its largest byte is at most 0x20, and no byte is the mark.
bool all_blanks(const Block& b) {
  const __m128i high = _mm_max_epu8(_mm_max_epu8(b.v[0], b.v[1]), _mm_max_epu8(b.v[2], b.v[3]));
  const __m128i mark = _mm_set1_epi8(end_mark);
  const __m128i marks =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b.v[0], mark), _mm_cmpeq_epi8(b.v[1], mark)),
                   _mm_or_si128(_mm_cmpeq_epi8(b.v[2], mark), _mm_cmpeq_epi8(b.v[3], mark)));
  const __m128i low_enough = _mm_cmpeq_epi8(_mm_min_epu8(high, _mm_set1_epi8(0x20)), high);
  return _mm_movemask_epi8(low_enough) == 0xFFFF && _mm_movemask_epi8(marks) == 0;
}

// CR, LF and the mark are all below 0x20: a block whose smallest byte is 0x20
// or more holds none of them.
bool no_control_byte(const Block& b) {
  const __m128i low = _mm_min_epu8(_mm_min_epu8(b.v[0], b.v[1]), _mm_min_epu8(b.v[2], b.v[3]));
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8(0x1F)), low);
  return _mm_movemask_epi8(control) == 0;
}

const char* skip_whole_blocks(const char* p, const char* end) {
  for (; end - p >= 64; p += 64) {
    const Block b(p);
    if (all_blanks(b)) continue;
    for (int i = 0; i < 4; ++i) {
      const unsigned others = ~blanks16(b.v[i]) & 0xFFFF;
      if (others != 0) return p + 16 * i + __builtin_ctz(others);
    }
  }
  return p;
}

const char* find_in_whole_blocks(const char* p, const char* end) {
  for (; end - p >= 64; p += 64) {
    const Block b(p);
    if (no_control_byte(b)) continue;
    for (int i = 0; i < 4; ++i) {
      const unsigned stops = stops16(b.v[i]);
      if (stops != 0) return p + 16 * i + __builtin_ctz(stops);
    }
  }
  return p;
}

#else

const char* skip_whole_blocks(const char* p, const char*) {
  return p;
}
const char* find_in_whole_blocks(const char* p, const char*) {
  return p;
}

#endif

}  // namespace

const char* skip_blanks(const char* p, const char* end) {
  p = skip_whole_blocks(p, end);
  while (p != end && is_blank(static_cast<unsigned char>(*p))) ++p;
  return p;
}

const char* find_line_stop(const char* p, const char* end) {
  p = find_in_whole_blocks(p, end);
  while (p != end && !is_line_stop(*p)) ++p;
  return p;
}

}  // namespace console

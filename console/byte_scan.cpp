#include "console/byte_scan.hpp"

#include <immintrin.h>

namespace console {
namespace {

constexpr char end_mark = 0x1A;

bool is_blank(unsigned char c) {
  return c <= 0x20 && c != end_mark;
}
bool is_line_stop(char c) {
  return c == '\r' || c == '\n' || c == end_mark;
}

// Sixteen bytes at a time: every x86-64 processor has SSE2.
__m128i load16(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Bit i set where byte i is a blank: v <= 0x20 (unsigned) exactly when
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

const char* skip_blanks_sse2(const char* p, const char* end) {
  for (; end - p >= 16; p += 16) {
    const unsigned others = ~blanks16(load16(p)) & 0xFFFF;
    if (others != 0) return p + __builtin_ctz(others);
  }
  while (p != end && is_blank(static_cast<unsigned char>(*p))) ++p;
  return p;
}

const char* find_line_stop_sse2(const char* p, const char* end) {
  for (; end - p >= 16; p += 16) {
    const unsigned stops = stops16(load16(p));
    if (stops != 0) return p + __builtin_ctz(stops);
  }
  while (p != end && !is_line_stop(*p)) ++p;
  return p;
}

// Sixty-four bytes at a time where the processor has AVX2, chosen at run time:
// the same bytes are found either way.
[[gnu::target("avx2")]] __m256i load32(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// 0xFF where the scan stops: a byte above 0x20 (max(v, 0x21) == v), or the mark.
[[gnu::target("avx2")]] __m256i non_blanks32(__m256i v) {
  return _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(v, _mm256_set1_epi8(0x21)), v),
                         _mm256_cmpeq_epi8(v, _mm256_set1_epi8(end_mark)));
}

[[gnu::target("avx2")]] __m256i stops32(__m256i v) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r')),
                                         _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'))),
                         _mm256_cmpeq_epi8(v, _mm256_set1_epi8(end_mark)));
}

// First 0xFF byte of the four masks of the 128 bytes at p; there is one.
[[gnu::target("avx2")]] const char* first_hit(const char* p, const __m256i (&masks)[4]) {
  for (int i = 0;; ++i, p += 32) {
    const auto bits = static_cast<unsigned>(_mm256_movemask_epi8(masks[i]));
    if (bits != 0) return p + __builtin_ctz(bits);
  }
}

// 128 bytes a step, tested whole first: a block of blanks has no byte above
// 0x20 (its maximum is at most 0x20) and no end mark. Only the block the scan
// stops in is looked at byte by byte.
[[gnu::target("avx2")]] const char* skip_blanks_avx2(const char* p, const char* end) {
  const __m256i mark = _mm256_set1_epi8(end_mark);
  for (; end - p >= 128; p += 128) {
    const __m256i v[4] = {load32(p), load32(p + 32), load32(p + 64), load32(p + 96)};
    const __m256i high = _mm256_max_epu8(_mm256_max_epu8(v[0], v[1]), _mm256_max_epu8(v[2], v[3]));
    const __m256i marks = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(v[0], mark), _mm256_cmpeq_epi8(v[1], mark)),
        _mm256_or_si256(_mm256_cmpeq_epi8(v[2], mark), _mm256_cmpeq_epi8(v[3], mark)));
    const __m256i any = _mm256_or_si256(non_blanks32(high), marks);
    if (_mm256_testz_si256(any, any)) continue;
    const __m256i masks[4] = {non_blanks32(v[0]), non_blanks32(v[1]), non_blanks32(v[2]),
                              non_blanks32(v[3])};
    return first_hit(p, masks);
  }
  return skip_blanks_sse2(p, end);
}

// The same steps for line stops: CR, LF and the mark are all below 0x20, so a
// block whose minimum is 0x20 or more holds none.
[[gnu::target("avx2")]] const char* find_line_stop_avx2(const char* p, const char* end) {
  const __m256i below = _mm256_set1_epi8(0x1F);
  for (; end - p >= 128; p += 128) {
    const __m256i v[4] = {load32(p), load32(p + 32), load32(p + 64), load32(p + 96)};
    const __m256i low = _mm256_min_epu8(_mm256_min_epu8(v[0], v[1]), _mm256_min_epu8(v[2], v[3]));
    const __m256i controls = _mm256_cmpeq_epi8(_mm256_min_epu8(low, below), low);
    if (_mm256_testz_si256(controls, controls)) continue;
    const __m256i masks[4] = {stops32(v[0]), stops32(v[1]), stops32(v[2]), stops32(v[3])};
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(masks[0], masks[1]), _mm256_or_si256(masks[2], masks[3]));
    if (!_mm256_testz_si256(any, any)) return first_hit(p, masks);
  }
  return find_line_stop_sse2(p, end);
}

const bool has_avx2 = __builtin_cpu_supports("avx2");

}  // namespace

const char* skip_blanks(const char* p, const char* end) {
  return has_avx2 ? skip_blanks_avx2(p, end) : skip_blanks_sse2(p, end);
}

const char* find_line_stop(const char* p, const char* end) {
  return has_avx2 ? find_line_stop_avx2(p, end) : find_line_stop_sse2(p, end);
}

}  // namespace console

// The dialogue's pure parts, each beside its standard peer on the same data.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/amount_text.hpp"
#include "console/byte_scan.hpp"
#include "console/token_syntax.hpp"

namespace {

// One iteration parses the whole list, so a reported time covers eight tokens. The list reaches
// from the smallest subnormal double to the largest finite one.
const std::vector<std::string> real_tokens = {
    "12.5",       "250",    "0.045",    "1.7976931348623157e308",
    "123456.789", "-0.001", "4.9e-324", "3.14159265358979"};
const std::vector<std::string> integer_tokens = {
    "12", "31", "-5", "2147483647", "007", "9223372036854775807", "30", "1"};
// All lie below 1e17, so amount_pattern_text stays in its plain layout and never reaches the E
// form. 0.045 and 1.255 take different rounding paths: the pattern gives 0.04, the fixed format
// 0.05.
const std::vector<double> amounts = {126.25, 965.0, 0.045, 1.255, -0.001, 3652.175, 1e16, 71428.57};

void real_token(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : real_tokens) benchmark::DoNotOptimize(console::parse_real_token(t));
  }
}
void real_from_chars(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : real_tokens) {
      double v;
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v));
      // The returned struct carries only the end pointer and the error code; the number itself is
      // in v, so v is kept alive too.
      benchmark::DoNotOptimize(v);
    }
  }
}
void real_strtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : real_tokens)
      benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
  }
}

void integer_token(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : integer_tokens)
      benchmark::DoNotOptimize(console::parse_integer_token(t));
  }
}
void integer_from_chars(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : integer_tokens) {
      long long v = 0;
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v));
      benchmark::DoNotOptimize(v);
    }
  }
}

void amount_pattern(benchmark::State& state) {
  for (auto _ : state) {
    for (double v : amounts) benchmark::DoNotOptimize(console::amount_pattern_text(v, "."));
  }
}
void amount_fixed(benchmark::State& state) {
  for (auto _ : state) {
    for (double v : amounts) benchmark::DoNotOptimize(console::amount_fixed_text(v, "."));
  }
}
void amount_snprintf(benchmark::State& state) {
  char text[64];
  for (auto _ : state) {
    // The longest text here is 1e16's, 20 characters and the terminator, well inside the 64 bytes.
    for (double v : amounts) benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.2f", v));
  }
}
void amount_to_chars(benchmark::State& state) {
  char text[64];
  for (auto _ : state) {
    for (double v : amounts) {
      benchmark::DoNotOptimize(
          std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2));
    }
  }
}

// A buffer of blanks, or of line content, with the stop at the end: the size
// of the programs' input buffer, which a read has just filled.
std::vector<char> buffer_ending_in(char fill, char stop) {
  // 1 << 18 is 262144 bytes, a multiple of 64: with SSE2 the stop is the last byte of the last
  // whole block, so the byte-by-byte tail has nothing left to skip.
  std::vector<char> b(1 << 18, fill);
  b.back() = stop;
  return b;
}

void skip_blanks(benchmark::State& state) {
  // Built before the timed loop, so filling it is not measured. '7' is above 0x20 and so ends the
  // run of blanks.
  const auto b = buffer_ending_in(' ', '7');
  for (auto _ : state)
    benchmark::DoNotOptimize(console::skip_blanks(b.data(), b.data() + b.size()));
  // The stop is the last byte, so each iteration scans the full buffer and the byte count is
  // exact.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(b.size()));
}
void find_line_stop(benchmark::State& state) {
  const auto b = buffer_ending_in('x', '\n');
  for (auto _ : state)
    benchmark::DoNotOptimize(console::find_line_stop(b.data(), b.data() + b.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(b.size()));
}
void memchr_line_end(benchmark::State& state) {
  const auto b = buffer_ending_in('x', '\n');
  // A lower bar than find_line_stop: memchr looks for one byte value, where the scan stops at CR,
  // LF or the end mark.
  for (auto _ : state) benchmark::DoNotOptimize(std::memchr(b.data(), '\n', b.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(b.size()));
}

}  // namespace

// Registration order is the default running order, which keeps each function next to its peers in
// the results.
BENCHMARK(real_token);
BENCHMARK(real_from_chars);
BENCHMARK(real_strtod);
BENCHMARK(integer_token);
BENCHMARK(integer_from_chars);
BENCHMARK(amount_pattern);
BENCHMARK(amount_fixed);
BENCHMARK(amount_snprintf);
BENCHMARK(amount_to_chars);
BENCHMARK(skip_blanks);
BENCHMARK(find_line_stop);
BENCHMARK(memchr_line_end);

BENCHMARK_MAIN();

// The back-trace names the function, line and file of an address of the
// running program: on Windows through the program's file and its linked base,
// whatever base the system loaded it at.
#include "console/backtrace.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string lines;

void collect(std::string_view line) {
  lines.append(line);
}

[[gnu::noinline]] int looked_up(int x) {
  return x * 3 + 1;
}

TEST(Backtrace, NamesTheFunctionLineAndFileOfAnAddress) {
  if (!FARES_TEST_SOURCE_LINES)
    GTEST_SKIP() << "built without source lines (FARES_SOURCE_LINES=OFF)";
  if (!FARES_TEST_DEMANGLED) GTEST_SKIP() << "built without the demangler (FARES_DEMANGLE=OFF)";
  lines.clear();
  console::write_backtrace(reinterpret_cast<std::uintptr_t>(&looked_up), true, collect);
  // The line of the function's first instruction: its opening or its body.
  const bool named =
      lines.find("looked_up,  line 18 of tests/unit/backtrace_test.cpp\r\n") != std::string::npos ||
      lines.find("looked_up,  line 19 of tests/unit/backtrace_test.cpp\r\n") != std::string::npos;
  EXPECT_TRUE(named) << lines;
  EXPECT_EQ(lines.substr(0, 3), "  $");
}

// An address of data, not code: no source place.
TEST(Backtrace, AnAddressWithoutSourceCarriesTheAddressAlone) {
  lines.clear();
  const auto address = reinterpret_cast<std::uintptr_t>(&lines);
  console::write_backtrace(address, true, collect);
  EXPECT_EQ(lines.size(), 2 + 1 + 16 + 2) << lines;
}

}  // namespace

// The back-trace names the function, line and file of an address of the
// running program: on Windows through the program's file and its linked base,
// whatever base the system loaded it at.
#include "console/backtrace.hpp"

#include <gtest/gtest.h>

#include <string>

// In a named namespace, so that the line tables give its mangled name.
namespace backtrace_probe {
constexpr int opening_line = __LINE__ + 1;
[[gnu::noinline]] int looked_up(int x) {
  return x * 3 + 1;
}
}  // namespace backtrace_probe

namespace {

TEST(Backtrace, NamesTheFunctionLineAndFileOfAnAddress) {
  if (!FARES_TEST_SOURCE_LINES)
    GTEST_SKIP() << "built without source lines (FARES_SOURCE_LINES=OFF)";
  if (!FARES_TEST_DEMANGLED) GTEST_SKIP() << "built without the demangler (FARES_DEMANGLE=OFF)";
  console::Frame frames[4];
  const auto address = reinterpret_cast<std::uintptr_t>(&backtrace_probe::looked_up);
  const std::size_t n =
      console::find_frames(address, console::AddressKind::faulting_instruction, frames);
  ASSERT_GE(n, 1U);
  EXPECT_EQ(frames[0].address, address);
  EXPECT_EQ(frames[0].place.function, "backtrace_probe::looked_up");
  EXPECT_EQ(frames[0].place.file, "tests/unit/backtrace_test.cpp");
  // The line of the function's first instruction: its opening or its body.
  const int line = frames[0].place.line;
  EXPECT_TRUE(line == backtrace_probe::opening_line || line == backtrace_probe::opening_line + 1)
      << line;
}

// An address of data, not code: one frame, no source place.
TEST(Backtrace, AnAddressWithoutSourceIsOneFrameWithoutPlace) {
  static int data = 0;
  console::Frame frames[4];
  const auto address = reinterpret_cast<std::uintptr_t>(&data);
  ASSERT_EQ(console::find_frames(address, console::AddressKind::faulting_instruction, frames), 1U);
  EXPECT_EQ(frames[0].address, address);
  EXPECT_TRUE(frames[0].place.function.empty());
}

}  // namespace

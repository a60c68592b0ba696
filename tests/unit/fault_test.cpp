// The floating-point environment in force, each fault reached by a real
// computation. Death tests: each runs in a child process, as a program would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>

#include "console/amount_text.hpp"
#include "console/console_dialogue.hpp"
#include "console/token_syntax.hpp"

namespace {

// Kept out of the optimiser's reach, so each operation runs at run time.
volatile double zero = 0.0;
volatile double one = 1.0;
volatile double big = 1e308;
volatile double infinity = std::numeric_limits<double>::infinity();

// Standard error of the child: a failure report for the class and message.
// std::regex rather than the death test's own regular expressions, which are
// much simpler on Windows. Line ends are compared without their CR: on Windows
// the death test reads the child's stderr in text mode. The program tests
// check the bytes.
class ReportMatcher final : public testing::MatcherInterface<const std::string&> {
 public:
  explicit ReportMatcher(std::string class_line)
      : class_line_(class_line),
        pattern_("An unhandled exception occurred at \\$[0-9A-F]{16}:\n" + class_line +
                 "\n(  \\$[0-9A-F]{16}[^\n]*\n)+\n") {}
  bool MatchAndExplain(const std::string& err, testing::MatchResultListener*) const override {
    std::string lines = err;
    std::erase(lines, '\r');
    return std::regex_match(lines, pattern_);
  }
  void DescribeTo(std::ostream* os) const override { *os << "is a report of " << class_line_; }

 private:
  std::string class_line_;
  std::regex pattern_;
};

testing::Matcher<const std::string&> report(const char* class_line) {
  return testing::MakeMatcher(new ReportMatcher(class_line));
}

TEST(FaultDeathTest, DivisionOfNonZeroByZero) {
  EXPECT_EXIT(
      {
        console::start_dialogue();
        const double r = one / zero;
        std::printf("%g\n", r);
      },
      testing::ExitedWithCode(217), report("EZeroDivide: Floating point division by zero"));
}

TEST(FaultDeathTest, InvalidOperations) {
  EXPECT_EXIT(
      {
        console::start_dialogue();
        const double r = zero / zero;
        std::printf("%g\n", r);
      },
      testing::ExitedWithCode(217), report("EInvalidOp: Invalid floating point operation"));
  EXPECT_EXIT(
      {
        console::start_dialogue();
        const double r = infinity - infinity;
        std::printf("%g\n", r);
      },
      testing::ExitedWithCode(217), report("EInvalidOp: Invalid floating point operation"));
  EXPECT_EXIT(
      {
        console::start_dialogue();
        const double r = zero * infinity;
        std::printf("%g\n", r);
      },
      testing::ExitedWithCode(217), report("EInvalidOp: Invalid floating point operation"));
}

TEST(FaultDeathTest, Overflow) {
  EXPECT_EXIT(
      {
        console::start_dialogue();
        const double r = big * 10.0;
        std::printf("%g\n", r);
      },
      testing::ExitedWithCode(217), report("EOverflow: Floating point overflow"));
}

TEST(FaultDeathTest, PatternOfANanComparesAndFaults) {
  EXPECT_EXIT(
      {
        console::start_dialogue();
        const std::string text(console::amount_pattern_text(zero * 0.0 + std::nan(""), ".").view());
        std::printf("no fault: %s\n", text.c_str());
      },
      testing::ExitedWithCode(217), report("EInvalidOp: Invalid floating point operation"));
}

// The quiet paths, under the same environment: the number of wrong results.
int run_quiet_paths() {
  console::start_dialogue();
  int wrong = 0;
  for (const char* token : {"1e400", "-1e400", "1e-400", "4.9e-324", "2e-324", "Nan", "Inf"}) {
    wrong += !console::parse_real_token(token).has_value();
  }
  const double tiny = std::numeric_limits<double>::denorm_min();
  wrong += console::amount_pattern_text(tiny, ".").view() != "0.00";
  wrong += console::amount_pattern_text(-tiny, ".").view() != "-0.00";
  wrong += console::amount_fixed_text(infinity, ".").view() != "+Inf";
  wrong += console::amount_pattern_text(-infinity, ".").view() != "-Inf";
  wrong += console::amount_fixed_text(std::nan(""), ".").view() != "Nan";
  // The operands are read at run time: a constant expression would be
  // folded by the compiler, under no environment at all.
  const volatile double least = tiny;
  const volatile double small = 1e-308;
  const volatile double inexact = 0.3 * one * 7.1;
  const volatile double underflow = least * 0.5;    // underflows to zero
  const volatile double subnormal = small * 1e-10;  // a subnormal result, kept
  const volatile double doubled = least * 2.0;      // a subnormal operand, used as it is
  const volatile double nan_sum = std::nan("") + one;
  const volatile double inf_sum = infinity + one;
  (void)inexact, (void)underflow, (void)nan_sum, (void)inf_sum;
  wrong += subnormal != 1e-318;
  wrong += doubled != 2 * tiny;
  return wrong;
}

TEST(FaultDeathTest, NothingFaultsThatMustNot) {
  EXPECT_EXIT(std::_Exit(run_quiet_paths()), testing::ExitedWithCode(0), std::string());
}

}  // namespace

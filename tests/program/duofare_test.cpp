/*
 * Drives duofare through whole dialogues and pins its prices to the cent. Each row pairs typed
 * input with the exact stdout, built from the prompt constants and asked(), and check_dialogues
 * runs them in order. The rows cover both tariffs, the flat price past 30 days, refused
 * categories, integer wrapping, infinities, NaN, overflow and subnormals.
 */
#include <gtest/gtest.h>

#include "dialogue.hpp"

namespace program_test {
namespace {

const std::string days = "jours = ";
const std::string km = "km = ";
const std::string code = "code de voiture = ";
const std::string label = "le prix de la location = ";
// Built with line() because this message ends its line, while the prompts and the price label
// leave the cursor after them.
const std::string wrong_code = line("erreur de code voiture");
const char* invalid = "EInOutError: Invalid input";

// Typed input is not part of the expected stdout, so the three prompts run together. An empty
// result means the run stops after the third prompt, before any label.
std::string asked(const std::string& result) {
  return days + km + code + result;
}

// Expected prices follow days x 70 + km x 0.5 for category 1 and days x 60 + km x 1.2 for category
// 2: 12 days and 250 km give 840 + 125 = 965 and 720 + 300 = 1020. From 31 days the price is days
// x 60 alone, 1860. At 1.6e308 km, the 1.2 rate passes the largest double, about 1.8e308, while
// half of it, 8e307, fits. The strings above must stay defined before this table, since it copies
// them during initialisation.
const std::vector<Dialogue> dialogues = {
    {"category 1", "12\n250\n1\n\n", asked(label + line("965.00"))},
    {"category 2", "12\n250\n2\n\n", asked(label + line("1020.00"))},
    {"30 days asks on", "30\n0\n1\n\n", asked(label + line("2100.00"))},
    {"31 days: the flat price, nothing more asked", "31\n", days + label + line("1860.00")},
    {"0 days, 5 km, category 1", "0\n5\n1\n\n", asked(label + line("2.50"))},
    {"0 days, 5 km, category 2", "0\n5\n2\n\n", asked(label + line("6.00"))},
    {"category 0", "1\n5\n0\n\n", asked(wrong_code)},
    {"category 3", "1\n5\n3\n\n", asked(wrong_code)},
    {"category -1", "1\n5\n-1\n\n", asked(wrong_code)},
    {"category 2^32 + 1 wraps to 1", "1\n0\n4294967297\n\n", asked(label + line("70.00"))},
    {"negative days take the category tariff", "-5\n10\n1\n\n", asked(label + line("-345.00"))},
    {"a large negative day count", "-2147483648\n0\n2\n\n",
     asked(label + line("-128849018880.00"))},
    {"fractional distance", "1\n12.5\n2\n\n", asked(label + line("75.00"))},
    {"the pattern rounds the stored value down", "0\n2.51\n1\n\n", asked(label + line("1.25"))},
    {"a negative amount that rounds to zero keeps its sign", "0\n-0.001\n1\n\n",
     asked(label + line("-0.00"))},
    {"flat price in 32 bits", "1118483\n", days + label + line("67108976.00")},
    {"huge distance", "1\n1e300\n1\n\n", asked(label + line("5E299"))},
    {"a price from 1e17 in general notation", "0\n2e17\n1\n\n", asked(label + line("1E17"))},
    {"infinite distance", "1\nInf\n1\n\n", asked(label + line("+Inf"))},
    {"minus infinity, category 2", "1\n-inf\n2\n\n", asked(label + line("-Inf"))},
    {"1e400 is infinity", "1\n1e400\n2\n\n", asked(label + line("+Inf"))},
    {"not a number with a wrong category is never shown", "1\nNan\n3\n\n", asked(wrong_code)},
    {"not a number, category 1: the label, then the fault", "1\nNan\n1\n\n", asked(label),
     "EInvalidOp: Invalid floating point operation"},
    {"not a number, category 2", "1\nnan\n2\n\n", asked(label),
     "EInvalidOp: Invalid floating point operation"},
    {"1.2 x km overflows before the price line", "1\n1.6e308\n2\n\n", asked(""),
     "EOverflow: Floating point overflow"},
    {"the same distance, category 1, does not", "1\n1.6e308\n1\n\n", asked(label + line("8E307"))},
    {"category typed as 1.0", "1\n5\n1.0\n", asked(""), invalid},
    {"category abc", "1\n5\nabc\n", asked(""), invalid},
    {"no category at the end of input: 0", "1\n5\n", asked(wrong_code)},

    // Subnormals pass silently and are kept, not flushed to zero: a negative
    // price shows "-0.00", a zero "0.00".
    {"a subnormal distance", "0\n-1e-310\n1\n\n", asked(label + line("-0.00"))},
    {"the smallest subnormal distance", "0\n-4.9e-324\n2\n\n", asked(label + line("-0.00"))},
    {"a kilometre term that underflows", "0\n-1e-308\n2\n\n", asked(label + line("-0.00"))},

    // Each tariff in its own precision: the day term in 32 bits (exact it
    // would be -78293810 and -67108980), the kilometre rate in 64 (1.2 in 32
    // bits would add 47.68).
    {"category 1's day term in 32 bits", "-1118483\n0\n1\n\n", asked(label + line("-78293808.00"))},
    {"category 2's day term in 32 bits", "-1118483\n0\n2\n\n", asked(label + line("-67108976.00"))},
    {"category 2's kilometre rate in 64 bits", "0\n1e9\n2\n\n",
     asked(label + line("1200000000.00"))},
};

// The source path matters only to rows with a failure text, where check_dialogues hands it to
// expect_report.
TEST(Duofare, Dialogues) {
  check_dialogues("duofare", "rental/duofare.cpp", dialogues);
}

}  // namespace
}  // namespace program_test

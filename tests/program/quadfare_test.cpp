/*
 * Holds the expected conversations of a fare program as a table and hands it, with the program's
 * name and source path, to the shared dialogue check. A row gives a title, what is typed, what
 * must be printed and, where the run has to fail, the error text. Small helpers build the printed
 * part from the prompts and a result.
 */
#include <gtest/gtest.h>

#include "dialogue.hpp"

namespace program_test {
namespace {

// Defined before the table because namespace-scope objects are built in order of definition, and
// the rows copy these strings.
const std::string days = "jour = ";
const std::string code = "code = ";
const std::string km = "km = ";
const std::string wrong_code = line("erreur de code");
const char* invalid = "EInOutError: Invalid input";

// Typed answers are not part of the expected text, so the prompts run together; an empty result
// means the output stops at the last prompt.
std::string asked(const std::string& result) {
  return days + code + km + result;
}
// Takes the amount already formatted, so that +Inf and 3E17 fit as well as 3.00.
std::string price(const std::string& amount) {
  return line("prix = " + amount);
}

const std::vector<Dialogue> dialogues = {
    {"31 days: the flat price at once", "31\n", days + price("1860.00")},
    {"30 days asks on", "30\n1\n0\n\n", asked(price("300.00"))},
    {"code 1", "0\n1\n10\n\n", asked(price("3.00"))},
    {"code 3 shares the tariff of code 1", "0\n3\n10\n\n", asked(price("3.00"))},
    {"codes 1 and 3 with days", "7\n3\n123.4\n\n", asked(price("107.02"))},
    {"code 2", "0\n2\n10\n\n", asked(price("1.00"))},
    {"code 4", "0\n4\n10\n\n", asked(price("8.00"))},
    {"code 4 with days", "12\n4\n250\n\n", asked(price("332.00"))},
    {"code 0", "1\n0\n10\n\n", asked(wrong_code)},
    {"code 5", "1\n5\n10\n\n", asked(wrong_code)},
    {"code -1", "1\n-1\n10\n\n", asked(wrong_code)},
    {"the distance is asked even for a wrong code", "1\n9\nabc\n", asked(""), invalid},
    {"the flat price is exact", "2147483647\n", days + price("128849018820.00")},
    {"a large negative day count carries 32-bit rounding", "-1342177\n2\n0\n\n",
     asked(price("-33554424.00"))},
    {"the pattern rounds the stored value down", "0\n1\n0.05\n\n", asked(price("0.01"))},
    {"infinite distance", "1\n1\nInf\n\n", asked(price("+Inf"))},
    {"a price from 1e17 in general notation", "0\n1\n1e18\n\n", asked(price("3E17"))},
    {"not a number with a wrong code is never shown", "1\n7\nNan\n\n", asked(wrong_code)},
    {"not a number: the label after the report", "1\n1\nNan\n\n", asked("prix = "),
     "EInvalidOp: Invalid floating point operation"},
    {"not a number, code 4", "1\n4\nNAN\n\n", asked("prix = "),
     "EInvalidOp: Invalid floating point operation"},
    {"huge distance does not fault", "1\n4\n1.7e308\n\n", asked(price("1.36E308"))},
    {"code typed in hexadecimal", "2\n$4\n1\n\n", asked(price("22.80"))},

    // Subnormals pass silently and are kept, not flushed to zero.
    {"a subnormal distance", "0\n4\n-1e-310\n\n", asked(price("-0.00"))},

    // Each tariff in its own precision: the day terms in 32 bits (exact they
    // would be -33554450 and -33554433), the kilometre rate in 64 (0.1 in 32
    // bits would add 1.49).
    {"code 1's day term in 32 bits", "-3355445\n1\n0\n\n", asked(price("-33554448.00"))},
    {"code 3's day term in 32 bits", "-3355445\n3\n0\n\n", asked(price("-33554448.00"))},
    {"code 4's day term in 32 bits", "-3050403\n4\n0\n\n", asked(price("-33554432.00"))},
    {"code 2's kilometre rate in 64 bits", "0\n2\n1e9\n\n", asked(price("100000000.00"))},
};

// One test covers the whole table, so a test filter selects all rows or none.
TEST(Quadfare, Dialogues) {
  check_dialogues("quadfare", "rental/quadfare.cpp", dialogues);
}

}  // namespace
}  // namespace program_test

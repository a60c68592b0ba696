/*
 * Checks the one-tariff rental program through whole dialogues, from the first prompt to the
 * closing pause. Each row gives a name, the typed input and the expected text, with a further
 * marker where an entry is refused. One test runs the main table with no added settings; the other
 * passes environment settings along with its rows to see which of them decides the decimal
 * separator. Both hand their rows to the same checking helper.
 */
#include <gtest/gtest.h>

#include "dayfare_texts.hpp"
#include "dialogue.hpp"

namespace program_test {
namespace {

using namespace dayfare_texts;

// A full input answers the two questions and then the pause, hence the empty last line. In a
// refused row the expected text stops at the prompt being answered: days alone for "abc", days and
// km for "12,5". The tie row works out as 1118483 * 60 = 67108980, halfway between the 32-bit
// neighbours 67108976 and 67108984, and goes to the one with the even last bit. For the largest
// day count, 2147483647 first becomes 2147483648 as a float, and that times 60 is 128849018880.
const std::vector<Dialogue> dialogues = {
    {"nothing at all", "0\n0\n\n", priced("0.00")},
    {"kilometres only", "0\n3\n\n", priced("1.50")},
    {"negative distance", "0\n-3\n\n", priced("-1.50")},
    {"fractional distance", "1\n12.5\n\n", priced("66.25")},
    {"days and kilometres", "2\n12.5\n\n", priced("126.25")},
    {"a stored half cent rounds up", "0\n2.51\n\n", priced("1.26")},
    {"0.09 km: 0.045 rounds up", "0\n0.09\n\n", priced("0.05")},
    {"a negative amount that rounds to zero shows no sign", "0\n-0.001\n\n", priced("0.00")},
    {"negative zero", "-0\n-0\n\n", priced("0.00")},
    {"no grouping", "100000\n0\n\n", priced("6000000.00")},
    {"day term in 32 bits: a tie to even", "1118483\n0\n\n", priced("67108976.00")},
    {"day term in 32 bits: the largest day count", "2147483647\n0\n\n", priced("128849018880.00")},
    {"2^31 wraps to -2^31", "2147483648\n0\n\n", priced("-128849018880.00")},
    {"2^32 + 31 keeps 31", "4294967327\n0\n\n", priced("1860.00")},
    {"hexadecimal days", "$1F\n2.5\n\n", priced("1861.25")},
    {"CR LF lines", "2\r\n12.5\r\n\r\n", priced("126.25")},
    {"blank lines and blanks before entries", "\n\n  2  \n\t\n 12.5 \n\n", priced("126.25")},
    {"infinite distance", "1\nInf\n\n", priced("+Inf")},
    {"a distance beyond the doubles", "1\n-1e400\n\n", priced("-Inf")},
    {"not a number is shown", "1\nNan\n\n", priced("Nan")},
    {"huge amount in plain digits", "0\n2e17\n\n", priced("100000000000000000.00")},
    {"beyond 252 digits", "0\n2e300\n\n", priced("1.0E+300")},
    {"no closing line: end of input", "2\n12.5\n", priced("126.25")},
    {"5 then the end: the real entry is invalid", "5\n", days + km, invalid},
    {"5, an empty line, then the end: the real is 0", "5\n\n", priced("300.00")},
    {"empty input: days 0, then the real entry is invalid", "", days + km, invalid},
    {"end mark at the day count, then at the distance", "\x1a", days + km, invalid},
    {"a number followed by the end mark", "3\x1a", days + km, invalid},
    {"the second number on a line is lost", "2 12.5\n\n", days + km + price + line("120.00")},
    {"abc at the first prompt", "abc\n", days, invalid},
    {"fractional day count", "1.5\n", days, invalid},
    {"trailing letters", "12abc\n", days, invalid},
    {"a comma in the distance", "1\n12,5\n", days + km, invalid},
    {"Infinity is not a word", "1\nInfinity\n", days + km, invalid},
    // Subnormals and an underflowing kilometre term pass silently.
    {"a subnormal distance", "0\n1e-310\n\n", priced("0.00")},
    {"the smallest subnormal distance: half of it underflows to zero", "0\n-4.9e-324\n\n",
     priced("0.00")},
    {"300 zeros", std::string(300, '0') + "\n" + std::string(300, '0') + "\n\n", priced("0.00")},
};

TEST(Dayfare, Dialogues) {
  check_dialogues("dayfare", "rental/dayfare.cpp", dialogues);
}

// The locale changes the separator in the printed amount only; typed entries keep the point, so
// "1,5" is refused even under a comma locale.
TEST(Dayfare, CommaSeparatorFromTheLocale) {
  // The folder of compiled locales comes from the environment. Without it the assertion ends the
  // test before the null pointer could reach the string below.
  const char* locpath = std::getenv("FARES_TEST_LOCPATH");
  ASSERT_NE(locpath, nullptr);
  const std::string path = std::string("LOCPATH=") + locpath;
  const std::vector<Dialogue> comma = {
      {"half a unit", "0\n1\n\n", priced("0,50")},
      {"no grouping", "100000\n0.5\n\n", priced("6000000,25")},
      {"a negative amount that rounds to zero", "0\n-0.001\n\n", priced("0,00")},
      {"exponent form", "0\n2e300\n\n", priced("1,0E+300")},
      {"entries still use the point", "0\n1,5\n", days + km, invalid},
  };
  // The whole comma table runs once, under LC_ALL; the later calls need one row each, as only the
  // source of the setting changes.
  check_dialogues("dayfare", "rental/dayfare.cpp", comma, {path, "LC_ALL=fr_FR.UTF-8"});
  // On Linux the numeric setting alone counts, and LC_ALL overrides it. A
  // Windows program reads the user's regional settings, which wine makes from
  // LC_ALL or LANG, so the LC_NUMERIC case is Linux's own.
  if (std::getenv("FARES_TEST_EMULATOR") == nullptr) {
    check_dialogues("dayfare", "rental/dayfare.cpp", {comma[0]},
                    {path, "LANG=C", "LC_NUMERIC=fr_FR.UTF-8"});
  }
  // LANG alone is the fallback when neither LC_ALL nor LC_NUMERIC is given, and it still yields
  // the comma.
  check_dialogues("dayfare", "rental/dayfare.cpp", {comma[0]}, {path, "LANG=fr_FR.UTF-8"});
  // Here LC_ALL=C wins over a French LC_NUMERIC, so half a unit prints as 0.50.
  check_dialogues("dayfare", "rental/dayfare.cpp", {{"point", "0\n1\n\n", priced("0.50")}},
                  {path, "LC_ALL=C", "LC_NUMERIC=fr_FR.UTF-8"});
  // A locale that cannot be found must leave the point in place and the dialogue otherwise
  // unchanged.
  check_dialogues("dayfare", "rental/dayfare.cpp",
                  {{"unknown locale: point", "0\n1\n\n", priced("0.50")}},
                  {path, "LC_ALL=xx_NOWHERE.UTF-8"});
}

}  // namespace
}  // namespace program_test

#include <gtest/gtest.h>

#include "dialogue.hpp"

namespace program_test {
namespace {

const std::string man = "Sal.Homme (annuel) : ";
const std::string woman = "Sal.Femme (annuel) : ";
const std::string children = "Nb.Enfants : ";
const char* invalid_op = "EInvalidOp: Invalid floating point operation";

std::string taxed(const std::string& quotient, const std::string& tax) {
  return man + woman + children + line("Quotient familial : " + quotient) + line("impots : " + tax);
}

const std::vector<Dialogue> dialogues = {
    {"below the first bracket", "10000\n0\n0\n\n", taxed("5000.00", "0.00")},
    {"just below 5963", "11925.98\n0\n0\n\n", taxed("5962.99", "0.00")},
    {"exactly 5963: first bracket, slightly negative", "11926\n0\n0\n\n",
     taxed("5963.00", "-0.01")},
    {"first bracket", "20000\n10000\n2\n\n", taxed("10000.00", "666.09")},
    {"exactly 11896", "23792\n0\n0\n\n", taxed("11896.00", "652.62")},
    {"just above 11896", "23792.02\n0\n0\n\n", taxed("11896.01", "652.62")},
    {"second bracket, one child: 2.5 shares", "30000\n20000\n1\n\n", taxed("20000.00", "3652.18")},
    {"1.5 children: 2.75 shares", "30000\n20000\n1.5\n\n", taxed("18181.82", "3317.39")},
    {"exactly 26420", "52840\n0\n0\n\n", taxed("26420.00", "4719.34")},
    {"just above 26420", "52840.02\n0\n0\n\n", taxed("26420.01", "4719.35")},
    {"exactly 70830", "141660\n0\n0\n\n", taxed("70830.00", "31365.34")},
    {"just above 70830", "141660.02\n0\n0\n\n", taxed("70830.01", "31365.35")},
    {"top bracket", "200000\n50000\n3\n\n", taxed("71428.57", "55748.30")},
    {"-5 children: negative shares, no bracket", "10000\n0\n-5\n\n", taxed("-20000.00", "0.00")},
    {"negative salary", "-10000\n0\n0\n\n", taxed("-5000.00", "0.00")},
    {"-4.5 children without income", "0\n0\n-4.5\n\n", taxed("0.00", "0.00")},
    {"an infinite salary", "Inf\n0\n0\n\n", taxed("+Inf", "+Inf")},
    {"-4 children with income: division by zero", "10000\n0\n-4\n\n", man + woman + children,
     "EZeroDivide: Floating point division by zero"},
    {"-4 children without income: zero over zero", "0\n0\n-4\n\n", man + woman + children,
     invalid_op},
    {"salaries overflow before the third prompt", "1e308\n1e308\n", man + woman,
     "EOverflow: Floating point overflow"},
    {"Inf and -Inf salaries", "Inf\n-Inf\n", man + woman, invalid_op},
    {"infinite income over infinite shares", "Inf\n0\nInf\n", man + woman + children, invalid_op},
    {"an overflowing quotient", "1e308\n0\n-3.9999999999\n", man + woman + children,
     "EOverflow: Floating point overflow"},
    {"not a number: the label after the report", "Nan\n0\n0\n",
     man + woman + children + "Quotient familial : ", invalid_op},
    {"not a number of children", "10000\n0\nnan\n",
     man + woman + children + "Quotient familial : ", invalid_op},
    {"salaries are real entries", "abc\n", man, "EInOutError: Invalid input"},

    // Subnormals pass silently and are kept, not flushed to zero: a negative
    // one shows "-0.00", a zero "0.00".
    {"a subnormal salary", "-1e-310\n0\n0\n\n", taxed("-0.00", "0.00")},
    {"a quotient that underflows", "-1e-10\n0\n2e300\n\n", taxed("-0.00", "0.00")},

    // The brackets take the quotient itself, not the cents it shows.
    {"a fraction of a cent below 5963", "11925.992\n0\n0\n\n", taxed("5963.00", "0.00")},
    {"a fraction of a cent below 5963, 1000 shares", "5962999.96\n0\n1996\n\n",
     taxed("5963.00", "0.00")},
    {"a fraction of a cent above 11896", "618592.04\n0\n100\n\n", taxed("11896.00", "16968.13")},
    {"a fraction of a cent above 26420", "184940.02\n0\n10\n\n", taxed("26420.00", "16517.70")},
    {"a fraction of a cent above 70830", "3683160.04\n0\n100\n\n", taxed("70830.00", "815498.86")},

    // The tax is the income times the rate, less the deduction times the
    // shares, each product rounded before the subtraction. Another grouping
    // of the same terms shows other cents: the income's product fused into
    // the subtraction, the deduction's product fused into it, or shares x
    // (QF x rate - deduction). A row per bracket where one row tells all
    // three apart, a row for each where none does.
    {"first bracket, against each other grouping", "32621.50\n0\n5.5\n\n",
     taxed("6867.68", "236.33")},
    {"second bracket, against the income's product fused", "65044\n0\n5\n\n",
     taxed("14454.22", "3080.08")},
    {"second bracket, against the deduction's product fused", "88508.75\n0\n10\n\n",
     taxed("12644.11", "3017.32")},
    {"second bracket, against the shares' form", "91110.25\n0\n6\n\n",
     taxed("18222.05", "6059.79")},
    {"third bracket, against each other grouping", "212875.15\n0\n8\n\n",
     taxed("35479.19", "30464.57")},
    {"top bracket, against each other grouping", "1177633\n0\n9\n\n",
     taxed("181174.31", "396004.93")},
};

TEST(Hometax, Dialogues) {
  check_dialogues("hometax", "tax/hometax.cpp", dialogues);
}

}  // namespace
}  // namespace program_test

// Household income tax by the family quotient: two shares for the couple, one
// half per child, four taxed brackets.
#include "console/console_dialogue.hpp"

using namespace console;

double SH = 0.0;
double SF = 0.0;
double R = 0.0;
double NBENF = 0.0;
double PARTS = 0.0;
double QF = 0.0;
double IMPOTS = 0.0;

int main() {
  start_dialogue();
  SH = ask_real("Sal.Homme (annuel) : ");
  SF = ask_real("Sal.Femme (annuel) : ");
  R = SH + SF;
  NBENF = ask_real("Nb.Enfants : ");
  PARTS = NBENF * 0.5 + 2.0;
  QF = R / PARTS;
  write_line("Quotient familial : ", format_amount_pattern(QF));
  IMPOTS = 0.0;
  if (QF >= 5963 && QF <= 11896) IMPOTS = R * 0.055 - 327.97 * PARTS;
  if (QF > 11896 && QF <= 26420) IMPOTS = R * 0.14 - 1339.13 * PARTS;
  if (QF > 26420 && QF <= 70830) IMPOTS = R * 0.3 - 5566.33 * PARTS;
  if (QF > 70830) IMPOTS = R * 0.41 - 13357.63 * PARTS;
  write_line("impots : ", format_amount_pattern(IMPOTS));
  wait_for_enter();
  return 0;
}

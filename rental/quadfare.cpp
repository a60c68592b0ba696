// Rental price for four car categories (1 and 3 share a tariff); the exact
// flat price 60 per day beyond 30 days.
#include "console/console_dialogue.hpp"
#include "rental/day_term.hpp"

using namespace console;

std::int32_t JOUR = 0;
std::int32_t CODE = 0;
double KM = 0.0;
double PRIX = 0.0;

int main() {
  start_dialogue();
  JOUR = ask_integer("jour = ");
  if (JOUR > 30) {
    // An exact 64-bit product, unlike the 32-bit day terms below.
    PRIX = static_cast<double>(static_cast<std::int64_t>(JOUR) * 60);
    write_line("prix = ", format_amount_pattern(PRIX));
  } else {
    CODE = ask_integer("code = ");
    KM = ask_real("km = ");
    switch (CODE) {
      case 1:
      case 3:
        PRIX = day_term(JOUR, 10.0F) + 0.3 * KM;
        write_line("prix = ", format_amount_pattern(PRIX));
        break;
      case 2:
        PRIX = day_term(JOUR, 25.0F) + 0.1 * KM;
        write_line("prix = ", format_amount_pattern(PRIX));
        break;
      case 4:
        PRIX = day_term(JOUR, 11.0F) + 0.8 * KM;
        write_line("prix = ", format_amount_pattern(PRIX));
        break;
      default:
        break;
    }
    if (CODE < 1 || CODE > 4) write_line("erreur de code");
  }
  wait_for_enter();
  return 0;
}

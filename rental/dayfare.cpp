// Rental price at one tariff: 60 per day plus 0.5 per kilometre.
#include "console/console_dialogue.hpp"
#include "rental/day_term.hpp"

using namespace console;

std::int32_t JOUR = 0;
double KM = 0.0;
double LOCATION = 0.0;

constexpr float PAR_JOUR = 60.0F;
constexpr double PAR_KM = 0.5;

int main() {
  start_dialogue();
  JOUR = ask_integer("entrer le nombre de jours = ");
  KM = ask_real("entrer le nombre de km = ");
  // The day term is rounded in 32 bits and then widened, while the kilometre term stays in 64
  // bits: 2 days and 12.5 km give 120 + 6.25 = 126.25.
  LOCATION = day_term(JOUR, PAR_JOUR) + PAR_KM * KM;
  write_text("le prix de la location = ");
  write_line(format_amount_fixed(LOCATION));
  wait_for_enter();
  return 0;
}

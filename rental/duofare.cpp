// Rental price for two car categories; a flat 60 per day beyond 30 days.
#include "console/console_dialogue.hpp"
#include "rental/day_term.hpp"

using namespace console;

std::int32_t JOUR = 0;
double KM = 0.0;
std::int32_t CODEVOITURE = 0;
double PRIX = 0.0;
bool ERREUR = false;

int main() {
  start_dialogue();
  ERREUR = false;
  JOUR = ask_integer("jours = ");
  // Past 30 days neither distance nor category is asked, so 31 days cost 1860 at once; exactly 30
  // days still goes through both questions.
  if (JOUR > 30) {
    PRIX = day_term(JOUR, 60.0F);
  } else {
    KM = ask_real("km = ");
    CODEVOITURE = ask_integer("code de voiture = ");
    if (CODEVOITURE == 1 || CODEVOITURE == 2) {
      if (CODEVOITURE == 1) {
        PRIX = day_term(JOUR, 70.0F) + 0.5 * KM;
      } else {
        PRIX = day_term(JOUR, 60.0F) + 1.2 * KM;
      }
    } else {
      // The flag keeps PRIX, still 0 here, from being shown as a price; the closing pause runs
      // either way.
      ERREUR = true;
    }
  }
  if (!ERREUR) {
    write_text("le prix de la location = ");
    write_line(format_amount_pattern(PRIX));
  } else {
    write_line("erreur de code voiture");
  }
  wait_for_enter();
  return 0;
}

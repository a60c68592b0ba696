// What a user would write instead of dayfare: iostreams, linked dynamically.
#include <iomanip>
#include <iostream>
#include <limits>

int main() {
  int jour = 0;
  double km = 0.0;
  std::cout << "entrer le nombre de jours = " << std::flush;
  std::cin >> jour;
  std::cout << "entrer le nombre de km = " << std::flush;
  std::cin >> km;
  // The day part is computed in float, then widened: 2 days and 12.5 km give 120 + 6.25 = 126.25.
  const double location = static_cast<double>(static_cast<float>(jour) * 60.0F) + 0.5 * km;
  std::cout << "le prix de la location = " << std::fixed << std::setprecision(2) << location
            << "\r\n"
            << std::flush;
  // Drops the line end that >> left, which get() would otherwise take without waiting.
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  std::cin.get();
  return 0;
}

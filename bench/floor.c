/* The cost floor of a process: read standard input once, write one line. */
#include <unistd.h>

int main(void) {
  char buffer[4096];
  if (read(0, buffer, sizeof buffer) < 0) return 1;
  static const char line[] = "le prix de la location = 126.25\r\n";
  return write(1, line, sizeof line - 1) == (ssize_t)(sizeof line - 1) ? 0 : 1;
}

// What a terminal shows, from the bytes written to it: the text of each line
// once the cursor and colour sequences have done their work. A Linux
// terminal's echo erases a key with backspace, blank, backspace; wine's
// console draws with sequences (a prompt's last blank as a cursor move, an
// erased key as a move back and an erase to the end of the line, the cursor
// hidden while it draws). Both come out as the same lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace program_test {

class Screen {
 public:
  void feed(const std::string& bytes);

  // The lines, each without its trailing blanks, joined by "\n"; no empty
  // lines after the last one that shows something.
  std::string text() const;

 private:
  enum class State { text, escape, csi, osc };
  void put(char c);
  void control(char final);
  void erase_in_line(int how);
  void erase_in_display(int how);
  int parameter(std::size_t index, int otherwise) const;

  std::vector<std::string> lines_{1};
  std::size_t row_ = 0;
  std::size_t column_ = 0;
  State state_ = State::text;
  std::string parameters_;
};

}  // namespace program_test

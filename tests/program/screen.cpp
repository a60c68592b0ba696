#include "screen.hpp"

#include <algorithm>
#include <cstdlib>

namespace program_test {

void Screen::feed(const std::string& bytes) {
  for (const char c : bytes) {
    switch (state_) {
      case State::text:
        if (c == '\x1B') {
          state_ = State::escape;
        } else {
          put(c);
        }
        break;
      case State::escape:
        // Two-byte escapes (the backslash that ends a title among them) draw
        // nothing.
        parameters_.clear();
        state_ = c == '[' ? State::csi : c == ']' ? State::osc : State::text;
        break;
      case State::csi:
        // Parameters and intermediates, then one final byte from @ to ~.
        if (c >= '@' && c <= '~') {
          control(c);
          state_ = State::text;
        } else {
          parameters_ += c;
        }
        break;
      case State::osc:  // a window title: ends with BEL or ESC backslash
        // The ESC goes on as any escape, so that its backslash draws nothing.
        if (c == '\a') {
          state_ = State::text;
        } else if (c == '\x1B') {
          state_ = State::escape;
        }
        break;
    }
  }
}

void Screen::put(char c) {
  if (c == '\r') {
    column_ = 0;
  } else if (c == '\n') {
    ++row_;
  } else if (c == '\b') {
    if (column_ > 0) --column_;
  } else if (static_cast<unsigned char>(c) >= 0x20 && c != '\x7F') {
    if (row_ >= lines_.size()) lines_.resize(row_ + 1);
    std::string& line = lines_[row_];
    if (line.size() <= column_) line.resize(column_ + 1, ' ');
    line[column_++] = c;
  }
  if (row_ >= lines_.size()) lines_.resize(row_ + 1);
}

int Screen::parameter(std::size_t index, int otherwise) const {
  std::size_t at = 0;
  for (std::size_t i = 0; i < index; ++i) {
    at = parameters_.find(';', at);
    if (at == std::string::npos) return otherwise;
    ++at;
  }
  const int value = std::atoi(parameters_.c_str() + at);
  return value > 0 ? value : otherwise;
}

void Screen::control(char final) {
  // Private modes (the cursor shown or hidden) and colours change no text.
  if (!parameters_.empty() && parameters_[0] == '?') return;
  const auto n = static_cast<std::size_t>(parameter(0, 1));
  switch (final) {
    case 'A':
      row_ -= std::min(row_, n);
      break;
    case 'B':
      row_ += n;
      break;
    case 'C':
      column_ += n;
      break;
    case 'D':
      column_ -= std::min(column_, n);
      break;
    case 'G':
      column_ = n - 1;
      break;
    case 'H':
      row_ = n - 1;
      column_ = static_cast<std::size_t>(parameter(1, 1)) - 1;
      break;
    case 'K':  // 0: from the cursor to the end, 1: from the start to the cursor
      erase_in_line(parameter(0, 0));
      break;
    case 'J':  // the same, of the screen; what is erased before the cursor
               // stays as blank lines, so that rows keep their numbers
      erase_in_display(parameter(0, 0));
      break;
    default:  // colours (m) and anything else that draws no text
      break;
  }
  if (row_ >= lines_.size()) lines_.resize(row_ + 1);
}

void Screen::erase_in_line(int how) {
  std::string& line = lines_[row_];
  if (how == 2) {
    line.clear();
  } else if (how == 0) {
    if (line.size() > column_) line.resize(column_);
  } else if (how == 1) {
    line.replace(0, std::min(line.size(), column_ + 1), std::min(line.size(), column_ + 1), ' ');
  }
}

void Screen::erase_in_display(int how) {
  if (how == 2) {
    lines_.assign(row_ + 1, "");
    return;
  }
  if (how != 0 && how != 1) return;
  erase_in_line(how);
  if (how == 0) {
    lines_.resize(row_ + 1);
  } else {
    for (std::size_t row = 0; row < row_; ++row) lines_[row].clear();
  }
}

std::string Screen::text() const {
  std::vector<std::string> shown;
  for (const std::string& line : lines_) {
    shown.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  std::string text;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    text += (i == 0 ? "" : "\n") + shown[i];
  }
  return text;
}

}  // namespace program_test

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
        if (c == '\a' || c == '\x1B') state_ = State::text;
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
    case 'K':
      if (parameter(0, 0) == 2) {
        lines_[row_].clear();
      } else if (parameter(0, 0) == 0 && lines_[row_].size() > column_) {
        lines_[row_].resize(column_);
      }
      break;
    case 'J':
      if (parameter(0, 0) == 2) lines_.assign(row_ + 1, "");
      break;
    default:  // colours (m) and anything else that draws no text
      break;
  }
  if (row_ >= lines_.size()) lines_.resize(row_ + 1);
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

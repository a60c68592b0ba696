// A table of dialogues for one program: the bytes typed, the bytes shown, and
// the failure when the run must end in the failure stop.
#pragma once

#include <string>
#include <vector>

#include "process.hpp"

namespace program_test {

struct Dialogue {
  const char* name;
  std::string input;
  std::string output;        // stdout, byte for byte
  const char* failure = "";  // the report's class line; "" for a normal run (exit 0)
};

// Runs each dialogue and checks stdout, stderr and the exit status.
void check_dialogues(const char* program, const char* source, const std::vector<Dialogue>& table,
                     const std::vector<std::string>& environment = {});

// "\r\n" after the text.
inline std::string line(const std::string& text) {
  return text + "\r\n";
}

}  // namespace program_test

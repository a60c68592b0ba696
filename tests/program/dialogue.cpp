/*
 * Runs the program once per table row and compares both output streams, the signal and the exit
 * status with that row.
 */
#include "dialogue.hpp"

#include <gtest/gtest.h>

namespace program_test {

void check_dialogues(const char* program, const char* source, const std::vector<Dialogue>& table,
                     const std::vector<std::string>& environment) {
  const std::string path = program_path(program);
  // A fatal assertion leaves this function before any row runs; the EXPECT checks below let later
  // rows run after a mismatch.
  ASSERT_FALSE(path.empty()) << "no path for " << program;
  for (const Dialogue& d : table) {
    SCOPED_TRACE(std::string(program) + ": " + d.name);
    RunSpec how;
    how.input = d.input;
    how.environment = environment;
    const Result r = run(path, how);
    EXPECT_EQ(visible(r.out), visible(d.output));
    EXPECT_EQ(r.signal, 0);
    if (*d.failure == '\0') {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(visible(r.err), "");
    } else {
      EXPECT_EQ(r.status, 217);
      expect_report(r.err, d.failure, source);
    }
  }
}

}  // namespace program_test

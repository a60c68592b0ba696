// Where the output goes wrong: a full device, a pipe whose reader is gone,
// and the order of a pending label and the report on one stream.
#include <gtest/gtest.h>

#include "dialogue.hpp"

namespace program_test {
namespace {

struct Program {
  const char* name;
  const char* source;
  const char* first_prompt;
};

const Program programs[] = {
    {"dayfare", "rental/dayfare.cpp", "entrer le nombre de jours = "},
    {"duofare", "rental/duofare.cpp", "jours = "},
    {"quadfare", "rental/quadfare.cpp", "jour = "},
    {"hometax", "tax/hometax.cpp", "Sal.Homme (annuel) : "},
};

TEST(OutputFailure, DiskFullAtTheFirstPrompt) {
  for (const Program& p : programs) {
    for (Output where : {Output::dev_full, Output::reader_gone}) {
      SCOPED_TRACE(std::string(p.name) +
                   (where == Output::dev_full ? " /dev/full" : " reader gone"));
      RunSpec how;
      how.input = "1\n1\n1\n\n";
      how.output = where;
      const Result r = run(program_path(p.name), how);
      EXPECT_EQ(r.signal, 0) << "killed by a signal";
      EXPECT_EQ(r.status, 217);
      expect_report(r.err, "EInOutError: Disk Full", p.source);
    }
  }
}

TEST(OutputFailure, InvalidEntryReportFollowsThePrompt) {
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    RunSpec how;
    how.input = "abc\n";
    how.output = Output::merged;
    const Result r = run(program_path(p.name), how);
    EXPECT_EQ(r.status, 217);
    const std::string head = std::string(p.first_prompt) + "An unhandled exception occurred at $";
    EXPECT_EQ(r.out.substr(0, head.size()), head) << visible(r.out);
    EXPECT_NE(r.out.find("EInOutError: Invalid input\r\n"), std::string::npos);
  }
}

// A label handed over on its own comes before the report; one pending in the
// same operation as the faulting amount comes after it.
TEST(OutputFailure, PendingLabelAfterTheReport) {
  struct Case {
    const char* program;
    const char* input;
    const char* before;  // stdout text before the report
    const char* after;   // after it
  };
  const Case cases[] = {
      {"duofare", "1\nNan\n1\n", "jours = km = code de voiture = le prix de la location = ", ""},
      {"quadfare", "1\n1\nNan\n", "jour = code = km = ", "prix = "},
      {"hometax", "Nan\n0\n0\n",
       "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : ", "Quotient familial : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    RunSpec how;
    how.input = c.input;
    how.output = Output::merged;
    const Result r = run(program_path(c.program), how);
    EXPECT_EQ(r.status, 217);
    const std::string before = c.before, after = c.after;
    ASSERT_GE(r.out.size(), before.size() + after.size());
    EXPECT_EQ(r.out.substr(0, before.size()), before) << visible(r.out);
    const std::string report =
        r.out.substr(before.size(), r.out.size() - before.size() - after.size());
    EXPECT_EQ(r.out.substr(r.out.size() - after.size()), after) << visible(r.out);
    expect_report(report, "EInvalidOp: Invalid floating point operation",
                  std::string(c.program) == "hometax"
                      ? "tax/hometax.cpp"
                      : "rental/" + std::string(c.program) + ".cpp");
  }
}

}  // namespace
}  // namespace program_test

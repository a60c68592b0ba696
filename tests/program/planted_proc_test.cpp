// What a parent may put where the report's look-up finds the program's own
// file: a mount namespace of its own (which any user may make) with a /proc
// of its making. Whatever lies there, every failure stop ends in its whole
// report and exit status 217, at once, and names no line of another program:
// the look-up opens the program's file without blocking, reads it within its
// size, and reads its lines only when its program headers are those the
// system loaded; it tries no other name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "process.hpp"

namespace program_test {
namespace {

const char* const unshare = "/usr/bin/unshare";

// The program started by a shell in a new user and mount namespace, over a
// tmpfs on /proc in which `plant` has been run ($PROGRAM and $OTHER are the
// program and another of the four; the shell's pid, $$, is the program's).
Result run_planted(const std::string& program, const std::string& plant, const std::string& input) {
  RunSpec how;
  how.input = input;
  how.killed_after_ms = 10000;  // far beyond any report: only a hang gets there
  how.arguments = {"--user",
                   "--map-root-user",
                   "--mount",
                   "--propagation",
                   "private",
                   "/bin/sh",
                   "-c",
                   "PATH=/usr/bin:/bin; mount -t tmpfs fares /proc && mkdir /proc/self && "
                   "{ " +
                       plant + "; } && exec \"$PROGRAM\"",
                   "sh"};
  how.environment = {"PROGRAM=" + program, "OTHER=" + program_path("hometax")};
  return run(unshare, how);
}

bool namespaces_refused(std::string& why) {
  const Result r = run_planted(program_path("dayfare"), "true", "2\n3\n\n");
  why = r.err;
  return r.status != 0;
}

struct Plant {
  const char* what;
  const char* commands;
};

const Plant plants[] = {
    {"a FIFO in the program's place", "mkfifo /proc/self/exe"},
    {"its first 64 KiB", "head -c 65536 \"$PROGRAM\" >/proc/self/exe"},
    {"its program headers and half of the rest",
     "head -c $(($(stat -c %s \"$PROGRAM\") / 2)) \"$PROGRAM\" >/proc/self/exe"},
    {"another program's file", "cp \"$OTHER\" /proc/self/exe"},
    {"its file with one program header more, read from what follows the table",
     "cp \"$PROGRAM\" /proc/self/exe && n=$(od -An -tu1 -j56 -N1 \"$PROGRAM\") && "
     "printf \"\\\\$(printf %o $((n + 1)))\" | dd of=/proc/self/exe bs=1 seek=56 conv=notrunc "
     "2>/dev/null"},
    // Its headers are the loaded ones, its line tables not what they say:
    // libbacktrace crashes reading them, in the copy of the process the
    // look-up runs in, never in the program.
    {"its own file with its first debug section said to start at 0",
     "cp \"$PROGRAM\" /proc/self/exe && "
     "i=$(readelf -SW /proc/self/exe | sed -n 's/^ *\\[ *\\([0-9]*\\)\\] \\.debug_info .*/\\1/p') "
     "&& "
     "o=$(readelf -hW /proc/self/exe | sed -n 's/^ *Start of section headers: "
     "*\\([0-9]*\\).*/\\1/p') && "
     "[ -n \"$i\" ] && [ -n \"$o\" ] && "
     "head -c 8 /dev/zero | dd of=/proc/self/exe bs=1 seek=$((o + i * 64 + 24)) conv=notrunc "
     "2>/dev/null"},
    {"its own file grown past what a program's file holds",
     "cp \"$PROGRAM\" /proc/self/exe && truncate -s 300M /proc/self/exe"},
    {"a folder", "mkdir /proc/self/exe"},
    {"a device", "ln -s /dev/zero /proc/self/exe"},
    {"FIFOs at the names tried after it",
     "mkdir -p /proc/curproc /proc/$$/object && mkfifo /proc/curproc/file /proc/$$/object/a.out"},
    {"its own file at the names tried after it, none at its own",
     "mkdir -p /proc/curproc /proc/$$/object && cp \"$PROGRAM\" /proc/curproc/file && "
     "cp \"$PROGRAM\" /proc/$$/object/a.out"},
};

struct Stop {
  const char* program;
  const char* source;
  const char* input;
  const char* shown;
  const char* class_line;
};

// An invalid entry in main, and a fault in the display with its callers.
const Stop stops[] = {
    {"duofare", "rental/duofare.cpp", "abc\n", "jours = ", "EInOutError: Invalid input"},
    {"quadfare", "rental/quadfare.cpp", "1\n1\nnan\n",
     "jour = code = km = prix = ", "EInvalidOp: Invalid floating point operation"},
};

class PlantedProc : public testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("FARES_TEST_EMULATOR") != nullptr) GTEST_SKIP() << "Linux's /proc";
    const char* sanitize = std::getenv("FARES_TEST_SANITIZE");
    if (sanitize != nullptr && sanitize[0] != '\0')
      GTEST_SKIP() << "the sanitizers' runtime reads /proc itself before the program starts";
    ASSERT_EQ(access(unshare, X_OK), 0) << unshare << " is missing (Debian: util-linux)";
    std::string why;
    if (namespaces_refused(why)) GTEST_SKIP() << "user and mount namespaces refused: " << why;
  }
};

TEST_F(PlantedProc, WholeReportWithoutLines) {
  for (const Plant& plant : plants) {
    for (const Stop& stop : stops) {
      SCOPED_TRACE(std::string(plant.what) + ", " + stop.program);
      const Result r = run_planted(program_path(stop.program), plant.commands, stop.input);
      EXPECT_EQ(r.signal, 0) << "killed by a signal (SIGKILL: it hung)";
      EXPECT_EQ(r.status, 217);
      EXPECT_EQ(r.out, stop.shown);
      expect_report(r.err, stop.class_line, stop.source, Lines::none);
      EXPECT_EQ(r.err.find(" of tax/"), std::string::npos) << visible(r.err);
    }
  }
}

// The program's own file there: the lines are read, so the rows above test
// the refusals and not a namespace in which no look-up can succeed.
TEST_F(PlantedProc, ItsOwnFileKeepsTheLines) {
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.program);
    const Result r =
        run_planted(program_path(stop.program), "cp \"$PROGRAM\" /proc/self/exe", stop.input);
    EXPECT_EQ(r.status, 217);
    EXPECT_EQ(r.out, stop.shown);
    expect_report(r.err, stop.class_line, stop.source);
  }
}

}  // namespace
}  // namespace program_test

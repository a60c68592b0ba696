// Whatever lies in the folder a program is started from, and whatever folder
// it lies in, every failure stop ends in its whole report, with its lines, and
// exit status 217, at once: the report's look-up reads the program's own file,
// by the name the system gives it, and nothing else. The kernel's vDSO is a
// loaded object with a name and no file ("linux-vdso.so.1"); a look-up that
// opened loaded objects by their names would open that name in the working
// folder, and block on a FIFO there or parse whatever bytes someone left
// under it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "process.hpp"

namespace program_test {
namespace {

// A fresh folder, removed with all it holds at the end of the test.
class PlantedFolder {
 public:
  PlantedFolder() {
    char name[] = "/tmp/fares-folder-XXXXXX";
    if (mkdtemp(name) != nullptr) path_ = name;
  }
  ~PlantedFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PlantedFolder(const PlantedFolder&) = delete;
  PlantedFolder& operator=(const PlantedFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

const char* const vdso_name = "linux-vdso.so.1";

// Bytes that begin as a 64-bit little-endian ELF file and go on at random.
std::string elf_like_bytes(unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes =
      "\x7F"
      "ELF\x02\x01\x01";
  for (int i = 0; i < 65536; ++i) bytes.push_back(static_cast<char>(random() & 0xFF));
  return bytes;
}

bool write_file(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return close(fd) == 0 && written;
}

struct Stop {
  const char* name;
  const char* program;
  const char* source;
  std::string input;
  Output output;
  std::string shown;  // stdout
  const char* class_line;
};

// An invalid entry, each fault (in main, and with its callers), a failed write.
std::vector<Stop> stops() {
  return {
      {"invalid entry", "dayfare", "rental/dayfare.cpp", "abc\n", Output::pipe,
       "entrer le nombre de jours = ", "EInOutError: Invalid input"},
      {"division by zero", "hometax", "tax/hometax.cpp", "1\n1\n-4\n\n", Output::pipe,
       "Sal.Homme (annuel) : Sal.Femme (annuel) : Nb.Enfants : ",
       "EZeroDivide: Floating point division by zero"},
      {"overflow", "hometax", "tax/hometax.cpp", "1e308\n1e308\n0\n\n", Output::pipe,
       "Sal.Homme (annuel) : Sal.Femme (annuel) : ", "EOverflow: Floating point overflow"},
      {"fault in the display", "quadfare", "rental/quadfare.cpp", "1\n1\nnan\n\n", Output::pipe,
       "jour = code = km = prix = ", "EInvalidOp: Invalid floating point operation"},
      {"failed write", "duofare", "rental/duofare.cpp", "12\n", Output::dev_full, "",
       "EInOutError: Disk Full"},
  };
}

void expect_whole_reports(const std::string& folder) {
  for (const Stop& stop : stops()) {
    SCOPED_TRACE(stop.name);
    RunSpec how;
    how.input = stop.input;
    how.output = stop.output;
    how.working_folder = folder;
    how.killed_after_ms = 10000;  // far beyond any report: only a hang gets there
    const Result r = run(program_path(stop.program), how);
    EXPECT_EQ(r.signal, 0) << "killed by a signal (SIGKILL: it hung)";
    EXPECT_EQ(r.status, 217);
    EXPECT_EQ(visible(r.out), visible(stop.shown));
    expect_report(r.err, stop.class_line, stop.source);
    if (reports_source_lines()) {
      EXPECT_NE(r.err.find(std::string(" of ") + stop.source), std::string::npos)
          << "no line of main: " << visible(r.err);
    }
  }
}

bool emulated() {
  return std::getenv("FARES_TEST_EMULATOR") != nullptr;
}

TEST(WorkingFolder, AFifoNamedAfterTheVdso) {
  if (emulated()) GTEST_SKIP() << "Linux's loaded objects";
  const PlantedFolder folder;
  ASSERT_FALSE(folder.path().empty());
  ASSERT_EQ(mkfifo(folder.file(vdso_name).c_str(), 0644), 0);
  expect_whole_reports(folder.path());
}

// Started by its bare name, as a shell does once PATH has found it, from a
// folder where that name is a FIFO: the look-up opens the program as the
// kernel names it, not by the name it was started by.
TEST(WorkingFolder, AFifoNamedAfterTheProgram) {
  if (emulated()) GTEST_SKIP() << "Linux's loaded objects";
  const PlantedFolder folder;
  ASSERT_FALSE(folder.path().empty());
  ASSERT_EQ(mkfifo(folder.file("dayfare").c_str(), 0644), 0);
  RunSpec how;
  how.input = "abc\n";
  how.working_folder = folder.path();
  how.argv0 = "dayfare";
  how.killed_after_ms = 10000;
  const Result r = run(program_path("dayfare"), how);
  EXPECT_EQ(r.signal, 0) << "killed by a signal (SIGKILL: it hung)";
  EXPECT_EQ(r.status, 217);
  EXPECT_EQ(r.out, "entrer le nombre de jours = ");
  expect_report(r.err, "EInOutError: Invalid input", "rental/dayfare.cpp");
  if (reports_source_lines()) {
    EXPECT_NE(r.err.find(" of rental/dayfare.cpp"), std::string::npos) << visible(r.err);
  }
}

// Several files, as the bytes that make a parser fail differ from one to the next.
TEST(WorkingFolder, ElfLikeBytesNamedAfterTheVdso) {
  if (emulated()) GTEST_SKIP() << "Linux's loaded objects";
  const PlantedFolder folder;
  ASSERT_FALSE(folder.path().empty());
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_TRUE(write_file(folder.file(vdso_name), elf_like_bytes(seed)));
    expect_whole_reports(folder.path());
  }
}

// A copy of quadfare in a folder named outside any one-byte code page, and at
// the end of a path longer than Windows' 260 characters: its report has the
// same lines as from anywhere else.
TEST(ProgramFolder, ReportsItsLinesFromAnyFolder) {
  const PlantedFolder top;
  ASSERT_FALSE(top.path().empty());
  std::string deep = top.path();
  for (char part = 'a'; part <= 'f'; ++part) deep += "/" + std::string(200, part);
  const std::string folders[] = {top.file("\xD1\x80\xD1\x83\xD1\x81"),  // рус
                                 top.file("\xE6\xBC\xA2\xE5\xAD\x97"),  // 漢字
                                 deep};
  const std::string program = program_path("quadfare");
  const std::string name = std::filesystem::path(program).filename().string();
  for (const std::string& folder : folders) {
    SCOPED_TRACE(visible(folder.substr(top.path().size())));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ASSERT_FALSE(error) << error.message();
    const std::string copy = folder + "/" + name;
    ASSERT_TRUE(std::filesystem::copy_file(program, copy, error)) << error.message();
    RunSpec how;
    how.input = "5\n1\nNan\n";
    // A user with such folders has a UTF-8 locale; wine spells file names by it.
    how.environment = {"LC_CTYPE=C.UTF-8"};
    how.killed_after_ms = 60000;
    const Result r = run(copy, how);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 217);
    EXPECT_EQ(r.out, "jour = code = km = prix = ");
    expect_report(r.err, "EInvalidOp: Invalid floating point operation", "rental/quadfare.cpp");
    if (reports_source_lines()) {
      EXPECT_NE(r.err.find("  main,  line "), std::string::npos) << visible(r.err);
    }
  }
}

// The program's file renamed while it waits at a prompt, and another program
// copied under its old name. Linux names the running program's own file,
// renamed or not: the lines are read from it. Windows gives the name the
// program was started by, which is now another program's file: its headers
// are not those loaded, and the report has addresses alone. Either way no line
// of the other program.
TEST(ProgramFile, ReplacedWhileItWaits) {
  const PlantedFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string program = program_path("duofare");
  const std::string copy = folder.file(std::filesystem::path(program).filename().c_str());
  std::error_code error;
  ASSERT_TRUE(std::filesystem::copy_file(program, copy, error)) << error.message();
  RunSpec how;
  how.act_after = "jours = ";
  bool replaced = false;
  how.action = [&] {
    std::error_code failed;
    std::filesystem::rename(copy, copy + ".old", failed);
    replaced = !failed && std::filesystem::copy_file(program_path("hometax"), copy, failed);
  };
  how.input_after_action = "abc\n";
  how.killed_after_ms = 60000;
  const Result r = run(copy, how);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 217);
  EXPECT_EQ(r.out, "jours = ");
  expect_report(r.err, "EInOutError: Invalid input", "rental/duofare.cpp",
                emulated() ? Lines::none : Lines::as_built);
  EXPECT_EQ(r.err.find(" of tax/"), std::string::npos) << visible(r.err);
}

}  // namespace
}  // namespace program_test

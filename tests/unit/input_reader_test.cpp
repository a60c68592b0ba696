/*
 * Checks how integers, reals and line pauses are taken from a stream of bytes. A scripted source
 * hands out chunks, an InputReader takes them in through a small buffer, and a string of letters
 * says which kind of entry to read next. One reader serves a whole run, so what one step leaves
 * unread is what the next step meets. The outcomes are joined into one log text for comparison;
 * the last two tests drive a reader directly, to see its calls to the source and the text it
 * leaves.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "console/entry.hpp"
#include "console/failure_text.hpp"
#include "scripted_source.hpp"

namespace {

using console::Entry;
using console::InputReader;

// A failure as the report names it.
std::string failed(console::Failure failure) {
  return "[" + std::string(console::failure_line(failure).view()) + "] ";
}

// The outcome of a sequence of entries, one letter per kind: "i" integer, "r" real.
std::string run_entries(std::vector<std::string> chunks, const std::string& kinds,
                        std::size_t buffer_size = 64, console::Failure error_at_end = {}) {
  // The source and the buffer are declared before the reader that works on them, so they are
  // destroyed after it.
  ScriptedSource source(std::move(chunks), error_at_end);
  std::vector<char> buffer(buffer_size);
  InputReader reader(source, buffer);
  std::string log;
  for (char kind : kinds) {
    console::Failure failure;
    std::string shown = "w";  // the closing pause
    if (kind == 'i') {
      const Entry<std::int32_t> e = console::read_integer_entry(reader);
      failure = e.failure;
      shown = std::to_string(e.value);
    } else if (kind == 'r') {
      const Entry<double> e = console::read_real_entry(reader);
      failure = e.failure;
      char text[40];
      // The %g format drops the exponent and trailing zeros where it can, so an entry of 3.25e1 is
      // logged as 32.5.
      std::snprintf(text, sizeof text, "%g", e.value);
      shown = text;
    } else {
      // A letter other than "i" or "r" lands here; the tables write it "w".
      failure = reader.discard_line();
    }
    // The failure takes the place of the value, and the letters after it are not run: "ir" on
    // "5\n" gives "5 " and then the bracketed message.
    if (failure) return log + failed(failure);  // a failure stops the run
    log += shown + ' ';
  }
  return log;
}

struct Case {
  const char* name;
  std::vector<std::string> chunks;
  const char* kinds;
  const char* log;
  console::Failure error_at_end = {};  // what each read after the chunks gives
};

// An entry takes its whole line with it: in "12 30\n7\n" the 30 is lost and the second integer is
// 7. The 0x1A mark is not used up, so a later entry meets it again. A token keeps its first 255
// bytes: 254 zeros and "12" give 1, as the 2 is the 256th byte. The mark's string before "5\n" is
// split in two because a hex escape would otherwise take in the 5.
const Case cases[] = {
    {"one entry per line", {"12\n3.5\n\n"}, "irw", "12 3.5 w "},
    {"blank lines and blanks before an entry", {"\n\n  \t\n 007 \n"}, "i", "7 "},
    {"control bytes are blanks", {std::string("\x01\x02\x7\x1f 5\n", 7)}, "i", "5 "},
    {"the rest of the line is lost", {"12 30\n7\n"}, "ii", "12 7 "},
    {"CR LF ends one line", {"1\r\n2\r\n"}, "ii", "1 2 "},
    {"CR alone ends the line", {"1\r2\r"}, "ii", "1 2 "},
    {"LF of a CR LF in the next chunk", {"1\r", "\n2\n"}, "ii", "1 2 "},
    // The LF belongs to the entry's line, so the pause waits for a line of its
    // own: the entry after it finds the input at its end.
    {"the LF alone in the next chunk, then the pause", {"1\r", "\n", "5\n"}, "iwi", "1 w 0 "},
    {"CR then another byte starts the next line", {"1\r", "2\n"}, "ii", "1 2 "},
    {"CR CR: an empty line between", {"1\r\r2\n"}, "ii", "1 2 "},
    {"token split across chunks", {"1", "2", "3\n"}, "i", "123 "},
    {"token ends at the end of input", {"42"}, "iw", "42 w "},
    {"invalid integer", {"1.5\n"}, "i", "[EInOutError: Invalid input] "},
    {"invalid real", {"12,5\n"}, "r", "[EInOutError: Invalid input] "},
    // End of input and the 0x1A mark, by kind of entry.
    {"integer, end at once", {}, "i", "0 "},
    {"real, end at once", {}, "r", "[EInOutError: Invalid input] "},
    {"integer, end after a line end", {"\n"}, "i", "0 "},
    {"real, end after a blank", {" "}, "r", "0 "},
    {"5 then end: the real has nothing skipped", {"5\n"}, "ir", "5 [EInOutError: Invalid input] "},
    {"5, an empty line, then end", {"5\n\n"}, "irw", "5 0 w "},
    {"integer at the mark", {"\x1a"}, "ii", "0 0 "},
    {"integer at the mark after blanks", {"\n \x1a"}, "i", "0 "},
    {"real at the mark", {"\x1a"}, "r", "[EInOutError: Invalid input] "},
    {"real at the mark after blanks", {"  \x1a"}, "r", "[EInOutError: Invalid input] "},
    {"a number directly followed by the mark", {"12\x1a"}, "ii", "12 0 "},
    {"real directly followed by the mark", {"2.5\x1a"}, "rw", "2.5 w "},
    {"the mark stops the line discard",
     {"1 abc\x1a"
      "5\n"},
     "iw",
     "1 w "},
    {"the pause returns at the end of input", {}, "w", "w "},
    {"the pause takes one line", {"x y z\nnext"}, "w", "w "},
    // Tokens longer than 255 bytes: the rest goes with the line.
    {"300 zeros", {std::string(300, '0') + "\n7\n"}, "ii", "0 7 "},
    {"255 digits then junk", {std::string(255, '0') + "1x\n7\n"}, "ii", "0 7 "},
    {"256th byte makes no difference to a valid token",
     {std::string(254, '0') + "12\n"},
     "i",
     "1 "},
    // Read errors.
    {"read error at an entry",
     {},
     "i",
     "[EInOutError: Access denied] ",
     {console::FailureKind::access_denied}},
};

TEST(InputReader, EntriesOverScriptedChunks) {
  for (const Case& c : cases) {
    // The 64-byte buffer is smaller than the longest tokens in the table, so length limits are
    // tried across its edge.
    EXPECT_EQ(run_entries(c.chunks, c.kinds, 64, c.error_at_end), c.log) << c.name;
  }
}

TEST(InputReader, SameOutcomeWhateverTheChunkingAndBuffer) {
  // It mixes the hard spots: an empty line first, junk after 12, a CR alone, and 400 blanks, more
  // than the largest buffer tried below.
  const std::string input = "\r\n  12 zz\r\n\r-7\n" + std::string(400, ' ') + "3.25e1\r\n\x1a";
  const std::string expected = run_entries({input}, "iirw", 4096);
  // The log is pinned to a literal first, so that the loop cannot pass by being wrong in the same
  // way for each size.
  ASSERT_EQ(expected, "12 -7 32.5 w ");
  for (std::size_t size : {1, 2, 3, 7, 16, 17, 255, 256}) {
    std::vector<std::string> chunks;
    // Pieces of one byte split each CR LF; pieces of two split the second pair, as "z\r" and
    // "\n\r".
    for (std::size_t i = 0; i < input.size(); i += size) chunks.push_back(input.substr(i, size));
    EXPECT_EQ(run_entries(chunks, "iirw", 64), expected) << "chunks of " << size;
    // The buffer is kept at 16 bytes or more, so the sizes 1 to 16 all run with 16 here.
    EXPECT_EQ(run_entries({input}, "iirw", size < 16 ? 16 : size), expected) << "buffer " << size;
  }
}

TEST(InputReader, EndOfInputIsAskedAgainEachTime) {
  // No remembered end: after the input ended, the pause asks the source again.
  ScriptedSource source({"5"});
  char buffer[16];
  InputReader reader(source, buffer);
  EXPECT_EQ(console::read_integer_entry(reader).value, 5);
  // The count is taken after the entry: "5" has no line end, so the reader had to meet the end of
  // input once already to finish the token.
  const int reads = source.reads;
  EXPECT_FALSE(reader.discard_line());
  EXPECT_EQ(source.reads, reads + 1);
}

TEST(InputReader, InvalidEntryLeavesTheLine) {
  ScriptedSource source({"abc def\n9\n"});
  char buffer[16];
  InputReader reader(source, buffer);
  EXPECT_EQ(console::read_integer_entry(reader).failure,
            console::Failure{console::FailureKind::invalid_input});
  // The failed entry used up "abc" but not its line. Had the line been discarded, as after a valid
  // entry, the next token would be "9".
  const console::Token next = reader.next_token();
  EXPECT_EQ(next.text, "def");
}

}  // namespace

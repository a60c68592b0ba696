/*
 * Checks that appended text is held back until finish, which hands it to the sink in a single
 * write and reports whether all of it was taken.
 */
#include "console/output_writer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes at most `room` bytes in all, then fails.
class LimitedSink final : public console::ByteSink {
 public:
  explicit LimitedSink(std::size_t room) : room_(room) {}
  std::size_t write(const char* data, std::size_t size) override {
    ++writes;
    const std::size_t n = std::min(size, room_);
    taken.append(data, n);
    room_ -= n;
    return n;
  }
  std::string taken;
  int writes = 0;

 private:
  std::size_t room_;
};

TEST(OutputWriter, OneOperationIsOneWrite) {
  LimitedSink sink(100);
  console::OutputWriter out(sink);
  out.append("prix = ");
  out.append("10.00");
  out.append("\r\n");
  // Nothing may reach the sink before finish, or one line could go out in pieces.
  EXPECT_EQ(sink.writes, 0);
  EXPECT_TRUE(out.finish());
  EXPECT_EQ(sink.writes, 1);
  EXPECT_EQ(sink.taken, "prix = 10.00\r\n");
  EXPECT_EQ(out.pending(), "");
}

// Of the eight bytes the sink takes four, so finish fails and the other four stay pending.
TEST(OutputWriter, ShortWriteFailsAndKeepsWhatWasNotTaken) {
  LimitedSink sink(4);
  console::OutputWriter out(sink);
  out.append("jours = ");
  EXPECT_FALSE(out.finish());
  EXPECT_EQ(sink.taken, "jour");
  EXPECT_EQ(out.pending(), "s = ");
}

}  // namespace

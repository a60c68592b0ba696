#include "console/empty_read.hpp"

#include <gtest/gtest.h>

namespace {

using console::EmptyRead;

// Every combination a read of no bytes can come in.
TEST(EmptyRead, OnlyAConsoleWaitsBeforeTheEndOfInput) {
  struct Row {
    bool console, succeeded, aborted;
    EmptyRead meaning;
  };
  const Row rows[] = {
      {true, true, false, EmptyRead::end_after_wait},  // Ctrl+C, or Ctrl+Z Enter
      {true, false, true, EmptyRead::end_after_wait},  // Ctrl+C reported as aborted
      {true, false, false, EmptyRead::failed},         // a console read that failed
      {false, true, false, EmptyRead::end_at_once},    // the end of a pipe or a file
      {false, false, true, EmptyRead::failed},         // no console: aborted is an error
      {false, false, false, EmptyRead::failed},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(console::classify_empty_read(r.console, r.succeeded, r.aborted), r.meaning)
        << r.console << r.succeeded << r.aborted;
  }
}

}  // namespace

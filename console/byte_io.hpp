// The seam between the dialogue and the operating system: where bytes come
// from and where they go. Tests drive the reader and writer with scripted
// sources and sinks.
#pragma once

#include <cstddef>

#include "console/failure.hpp"

namespace console {

// The outcome of one read: 0 bytes with no error is the end of input.
struct ReadResult {
  std::size_t count;
  Failure error;
};

class ByteSource {
 public:
  // Waits until at least one byte is there, the input ends or the read fails.
  virtual ReadResult read(char* buffer, std::size_t size) = 0;

 protected:
  ~ByteSource() = default;
};

class ByteSink {
 public:
  // Hands the bytes over; returns how many the system took (all, unless it failed).
  virtual std::size_t write(const char* data, std::size_t size) = 0;

 protected:
  ~ByteSink() = default;
};

}  // namespace console

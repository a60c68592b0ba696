// A byte source that hands out scripted chunks, one per read, then the end of
// input (or an error) for every further read.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "console/byte_io.hpp"

class ScriptedSource final : public console::ByteSource {
 public:
  explicit ScriptedSource(std::vector<std::string> chunks, console::Failure error_at_end = {})
      : chunks_(std::move(chunks)), error_at_end_(error_at_end) {}

  console::ReadResult read(char* buffer, std::size_t size) override {
    ++reads;
    if (next_ == chunks_.size()) return {0, error_at_end_};
    std::string& chunk = chunks_[next_];
    const std::size_t n = std::min(size, chunk.size());
    std::memcpy(buffer, chunk.data(), n);
    chunk.erase(0, n);
    if (chunk.empty()) ++next_;
    return {n, {}};
  }

  int reads = 0;

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
  console::Failure error_at_end_;
};

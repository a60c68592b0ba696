/*
 * Appending only grows a buffer; finish() alone calls the sink.
 */
#include "console/output_writer.hpp"

namespace console {

OutputWriter::OutputWriter(ByteSink& sink) : sink_(sink) {
  pending_.reserve(512);
}

void OutputWriter::append(std::string_view text) {
  pending_ += text;
}

bool OutputWriter::finish() {
  const std::size_t written = sink_.write(pending_.data(), pending_.size());
  // After a short write the unsent tail moves to the front, so another finish() resumes there.
  pending_.erase(0, written);
  return pending_.empty();
}

}  // namespace console

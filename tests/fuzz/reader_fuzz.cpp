// The entry reader over arbitrary bytes: the same entries and errors whatever
// the chunking of the input and the size of the buffer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "check.hpp"
#include "console/entry.hpp"

namespace {

// Hands out the bytes in pieces set by the cuts, and ends with a read of zero bytes. It keeps
// references to both arguments, so they must outlive it; the temporary made from {} in the calls
// below lasts until entries returns.
class ChunkedSource final : public console::ByteSource {
 public:
  ChunkedSource(const std::string& bytes, const std::vector<std::size_t>& cuts)
      : bytes_(bytes), cuts_(cuts) {}
  console::ReadResult read(char* buffer, std::size_t size) override {
    if (at_ == bytes_.size()) return {0, {}};
    // The cuts are used in rotation: with cuts 3 and 5, the reads ask for 3, 5, 3 and so on.
    // Without cuts, a read fills the space offered.
    std::size_t n = cuts_.empty() ? size : cuts_[next_++ % cuts_.size()];
    n = std::min({n, size, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return {n, {}};
  }

 private:
  const std::string& bytes_;
  const std::vector<std::size_t>& cuts_;
  std::size_t at_ = 0, next_ = 0;
};

// A failure, or none, as its kind and code.
std::string shown(console::Failure failure) {
  return std::to_string(static_cast<int>(failure.kind)) + "/" + std::to_string(failure.system_code);
}

// Eight entries of the kinds given by the bits of `kinds`, then the pause.
std::string entries(const std::string& bytes, const std::vector<std::size_t>& cuts,
                    std::size_t buffer_size, std::uint8_t kinds) {
  ChunkedSource source(bytes, cuts);
  std::vector<char> buffer(buffer_size);
  console::InputReader reader(source, buffer);
  std::string log;
  for (int i = 0; i < 8; ++i) {
    if (kinds & (1u << i)) {
      const auto e = console::read_real_entry(reader);
      std::uint64_t bits;
      std::memcpy(&bits, &e.value, sizeof bits);
      // The bit pattern tells -0 from 0, which a comparison of values would not. A NaN, the one
      // value unequal to itself, is logged as 1 whatever its bits.
      log += "r" + shown(e.failure) + ":" + std::to_string(e.value != e.value ? 1 : bits) + " ";
      if (e.failure) return log;
    } else {
      const auto e = console::read_integer_entry(reader);
      log += "i" + shown(e.failure) + ":" + std::to_string(e.value) + " ";
      if (e.failure) return log;
    }
  }
  // Reached only when all eight entries succeed, since a failure returns the log early.
  return log + "w" + shown(reader.discard_line());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t kinds = data[0];
  const std::size_t cut_count = data[1] % 8;
  if (size < 2 + cut_count) return 0;
  std::vector<std::size_t> cuts;
  // The 1 + keeps a cut from being 0, which would look like the end of input; cuts run from 1 to
  // 300.
  for (std::size_t i = 0; i < cut_count; ++i) cuts.push_back(1 + data[2 + i] % 300);
  const std::string bytes(reinterpret_cast<const char*>(data) + 2 + cut_count,
                          size - 2 - cut_count);

  const std::string whole = entries(bytes, {}, 1 << 16, kinds);
  const std::string chunked = entries(bytes, cuts, 1 << 16, kinds);
  // data[1] serves twice: 70 gives 6 cuts and a buffer of 22 bytes. Sizes run from 16 to 79, so
  // longer inputs need several refills.
  const std::string small = entries(bytes, {}, 16 + data[1] % 64, kinds);
  FUZZ_CHECK(whole == chunked, "whole [%s] chunked [%s]", whole.c_str(), chunked.c_str());
  FUZZ_CHECK(whole == small, "whole [%s] small buffer [%s]", whole.c_str(), small.c_str());
  return 0;
}

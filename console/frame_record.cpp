/*
 * Packs back-trace frames into a flat byte record and unpacks them again. Encoding and decoding go
 * through a small cursor each, and both must handle the fields in the same order and widths. The
 * encoder checks the room before it writes a frame, while the decoder checks every read and gives
 * up on the whole record at the first that fails.
 */
#include "console/frame_record.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/little_endian.hpp"

namespace console {
namespace {

// Address, line and the two text lengths: 16 bytes, so main in rental/dayfare.cpp takes 16 + 4 +
// 18 = 38. It must agree with the fields written below and with frame_record_size.
constexpr std::size_t record_head = 8 + 4 + 2 + 2;

// Checks no bounds itself: the caller must compare room() with the size first.
class Writer {
 public:
  explicit Writer(std::span<char> out) : out_(out) {}
  void number(std::uint64_t value, std::size_t size) {
    write_le(value, size, reinterpret_cast<unsigned char*>(out_.data() + used_));
    used_ += size;
  }
  void text(std::string_view text) {
    std::memcpy(out_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  std::size_t room() const { return out_.size() - used_; }
  std::size_t used() const { return used_; }

 private:
  std::span<char> out_;
  std::size_t used_ = 0;
};

class Reader {
 public:
  explicit Reader(std::span<const char> bytes)
      : bytes_(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) {}
  bool number(std::size_t size, std::uint64_t& value) {
    if (!read_le(bytes_, used_, size, value)) return false;
    used_ += size;
    return true;
  }
  bool text(std::size_t size, std::string_view& text) {
    // Compared with what is left, so a huge size cannot wrap a sum.
    if (size > bytes_.size() - used_) return false;
    text = {reinterpret_cast<const char*>(bytes_.data()) + used_, size};
    used_ += size;
    return true;
  }
  bool whole() const { return used_ == bytes_.size(); }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t used_ = 0;
};

}  // namespace

std::size_t encode_frames(std::span<const Frame> frames, std::span<char> out) {
  if (out.size() < 4) return 0;
  // The count's four bytes are left free here and filled in after the loop, once it is known how
  // many frames fitted.
  Writer writer(out.subspan(4));
  std::size_t count = 0;
  for (const Frame& frame : frames) {
    // The cut also keeps each length within its two-byte field.
    const std::string_view function = frame.place.function.substr(0, record_text_size);
    const std::string_view file = frame.place.file.substr(0, record_text_size);
    if (writer.room() < record_head + function.size() + file.size()) break;
    writer.number(frame.address, 8);
    writer.number(static_cast<std::uint32_t>(frame.place.line), 4);
    writer.number(function.size(), 2);
    writer.number(file.size(), 2);
    writer.text(function);
    writer.text(file);
    ++count;
  }
  Writer head(out);
  head.number(count, 4);
  return 4 + writer.used();
}

std::size_t decode_frames(std::span<const char> bytes, std::span<Frame> frames,
                          std::span<FrameTexts> texts) {
  Reader reader(bytes);
  std::uint64_t count = 0;
  // Bounding the count by both spans before the loop keeps every index below in range.
  if (!reader.number(4, count) || count == 0 || count > frames.size() || count > texts.size()) {
    return 0;
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t address = 0, line = 0, function_size = 0, file_size = 0;
    std::string_view function, file;
    if (!reader.number(8, address) || !reader.number(4, line) || !reader.number(2, function_size) ||
        !reader.number(2, file_size) || function_size > record_text_size ||
        file_size > record_text_size || !reader.text(function_size, function) ||
        !reader.text(file_size, file)) {
      return 0;
    }
    // Emptied first, since append adds to whatever an earlier use left there.
    texts[i].function = {};
    texts[i].file = {};
    texts[i].function.append(function);
    texts[i].file.append(file);
    // The frame's views refer to `texts`, not to `bytes`, so `texts` must outlive the frames and
    // stay unchanged.
    frames[i] = {static_cast<std::uintptr_t>(address),
                 {texts[i].function.view(), static_cast<int>(static_cast<std::uint32_t>(line)),
                  texts[i].file.view()}};
  }
  // Bytes left over reject the record only now, so after a 0 `frames` and `texts` may already be
  // overwritten.
  return reader.whole() ? count : 0;
}

}  // namespace console

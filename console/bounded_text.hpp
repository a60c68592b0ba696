// Text of bounded length held in place: what does not fit is cut. Nothing is
// allocated, so making it cannot fail, in the fault handler least of all.
//
//   BoundedText<8> t;  t.append("Disk").append(" Full!")   -> "Disk Ful"
//   BoundedText<16> n; n.append_decimal(7, 3)             -> "007"
//                      n.append_decimal(-1234)            -> "007-1234"
//   BoundedText<16> h; h.append_hex16(0x4011A2)           -> "00000000004011A2"
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace console {

template <std::size_t Capacity>
class BoundedText {
 public:
  std::string_view view() const { return {text_, size_}; }
  std::size_t size() const { return size_; }

  BoundedText& append(std::string_view text) {
    const std::size_t n = std::min(text.size(), Capacity - size_);
    std::memcpy(text_ + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  BoundedText& push_back(char c) { return append({&c, 1}); }

  // At least `min_digits` digits, zero-padded after the sign.
  BoundedText& append_decimal(long long value, int min_digits = 1) {
    char digits[24];
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    if (value < 0) push_back('-');
    for (auto n = end - digits; n < min_digits; ++n) push_back('0');
    return append({digits, static_cast<std::size_t>(end - digits)});
  }

  // 16 upper-case hexadecimal digits, zero-padded.
  BoundedText& append_hex16(std::uint64_t value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    char digits[16];
    for (int i = 15; i >= 0; --i, value >>= 4) digits[i] = hex[value & 0xF];
    return append({digits, 16});
  }

 private:
  char text_[Capacity];
  std::size_t size_ = 0;
};

}  // namespace console

#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vortelo {

// Text scans eight bytes at a time: a block of eight bytes is one number,
// and a marking function sets the top bit of each byte it flags.

inline constexpr uint64_t TOP_BITS = 0x8080808080808080ULL;

// The eight bytes at `p`, the first one lowest whatever the byte order.
inline uint64_t load_block(const char* p) {
  uint64_t block;
  std::memcpy(&block, p, sizeof block);
  if constexpr (std::endian::native == std::endian::big) block = std::byteswap(block);
  return block;
}

// Which byte of a block holds the first of nonzero marks.
inline std::size_t first_marked(uint64_t marks) {
  return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// The marks of the bytes that are not ASCII.
constexpr uint64_t non_ascii_marks(uint64_t block) {
  return block & TOP_BITS;
}

// The position of the first byte at or after `pos` that `marks` flags, or
// the text's length. `marks` must judge each byte on its own (no carries
// between bytes): the last few bytes are judged among the last eight of the
// text, or a padded copy of a shorter one, with those before `pos` shifted
// out. A template argument, so that it is inlined.
template <uint64_t (*marks)(uint64_t)>
std::size_t find_marked_byte(std::string_view text, std::size_t pos) {
  const char* const p = text.data();
  const std::size_t n = text.size();
  for (; pos + 16 <= n; pos += 16) {
    const uint64_t a = marks(load_block(p + pos));
    const uint64_t b = marks(load_block(p + pos + 8));
    if ((a | b) != 0) return pos + (a != 0 ? first_marked(a) : 8 + first_marked(b));
  }
  if (pos + 8 <= n) {
    if (const uint64_t a = marks(load_block(p + pos)); a != 0) return pos + first_marked(a);
    pos += 8;
  }
  if (pos >= n) return n;
  const std::size_t base = n >= 8 ? n - 8 : 0;
  uint64_t block = 0;
  if (n >= 8) {
    block = load_block(p + base);
  } else {
    char padded[8] = {};
    std::copy(p, p + n, padded);
    block = load_block(padded);
  }
  const uint64_t left = marks(block) >> (8 * (pos - base));
  return left != 0 ? std::min(n, pos + first_marked(left)) : n;
}

}  // namespace vortelo

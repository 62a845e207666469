#pragma once

// Helpers shared by the fuzz targets: a check that holds in every build
// type, and a reader that cuts a fuzz input into the parts a target needs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string_view>

namespace vortelo::fuzz {

[[noreturn]] inline void check_failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
  std::abort();
}

// Unlike assert, stays on in release builds: the replay tests run there too.
#define FUZZ_CHECK(cond) \
  ((cond) ? void(0) : ::vortelo::fuzz::check_failed(#cond, __FILE__, __LINE__))

// Takes parts off the front of the input; past the end every part is empty
// or zero, so any input, however short, gives a full set of parts.
class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : bytes_(data, size) {}
  explicit InputReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool empty() const { return bytes_.empty(); }

  uint8_t byte() {
    if (bytes_.empty()) return 0;
    const uint8_t b = bytes_[0];
    bytes_ = bytes_.subspan(1);
    return b;
  }

  // Up to `n` bytes.
  std::span<const uint8_t> take(size_t n) {
    const std::span<const uint8_t> part = bytes_.first(std::min(n, bytes_.size()));
    bytes_ = bytes_.subspan(part.size());
    return part;
  }

  // A field: its one-byte length, then up to that many bytes.
  std::span<const uint8_t> field() { return take(byte()); }

  // A little-endian number of `width` bytes (at most 8).
  uint64_t number(unsigned width) {
    uint64_t value = 0;
    const std::span<const uint8_t> part = take(width);
    for (size_t k = 0; k < part.size(); ++k) value |= uint64_t{part[k]} << (8 * k);
    return value;
  }

  std::span<const uint8_t> rest() { return take(bytes_.size()); }

 private:
  std::span<const uint8_t> bytes_;
};

inline std::string_view as_chars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Whether `message` begins with one of `prefixes`: the fixed messages a
// reader may give, some of which end in numbers.
inline bool is_one_of(std::string_view message, std::initializer_list<std::string_view> prefixes) {
  for (const std::string_view p : prefixes) {
    if (message.starts_with(p)) return true;
  }
  return false;
}

}  // namespace vortelo::fuzz

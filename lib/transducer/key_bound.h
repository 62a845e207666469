#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace vortelo {

// A bound of a key range; the bound owns its key.
struct KeyBound {
  enum class Kind : uint8_t { Unbounded, Included, Excluded };
  Kind kind = Kind::Unbounded;
  std::vector<uint8_t> key;  // empty for Unbounded

  static KeyBound unbounded() { return {}; }
  static KeyBound included(std::span<const uint8_t> k) {
    return {Kind::Included, {k.begin(), k.end()}};
  }
  static KeyBound excluded(std::span<const uint8_t> k) {
    return {Kind::Excluded, {k.begin(), k.end()}};
  }
  static KeyBound included(std::string_view k) { return {Kind::Included, {k.begin(), k.end()}}; }
  static KeyBound excluded(std::string_view k) { return {Kind::Excluded, {k.begin(), k.end()}}; }
};

// True when `key` lies past `bound` as an upper bound (unsigned byte order,
// the shorter key first on a tie).
inline bool bound_exceeded_by(const KeyBound& bound, std::span<const uint8_t> key) {
  if (bound.kind == KeyBound::Kind::Unbounded) return false;
  const size_t common = std::min(key.size(), bound.key.size());
  const int bytes = common == 0 ? 0 : std::memcmp(key.data(), bound.key.data(), common);
  const bool past = bytes != 0 ? bytes > 0 : key.size() > bound.key.size();
  const bool equal = bytes == 0 && key.size() == bound.key.size();
  return past || (equal && bound.kind == KeyBound::Kind::Excluded);
}

}  // namespace vortelo

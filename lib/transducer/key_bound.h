#pragma once

#include <cstdint>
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
bool bound_exceeded_by(const KeyBound& bound, std::span<const uint8_t> key);

}  // namespace vortelo

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vortelo {

// Texts already used by one phrase scan, compared by exact bytes. It also
// notes how many spaces its texts hold: a window key of n words has exactly
// n - 1, so a scan can tell that no text could equal a window's key without
// building the key.
class SeenSet {
 public:
  SeenSet() = default;
  explicit SeenSet(std::string text) { insert(std::move(text)); }

  bool contains(const std::string& text) const { return texts_.contains(text); }
  void insert(std::string text) {
    space_counts_ |= space_bit(text);
    texts_.insert(std::move(text));
  }
  // Whether some text holds exactly `spaces` spaces.
  bool may_hold_spaces(std::size_t spaces) const {
    return spaces < COUNTED && (space_counts_ >> spaces & 1u) != 0;
  }

 private:
  // Keys of the longest windows have four spaces; texts with more match none.
  static constexpr std::size_t COUNTED = 5;

  static uint32_t space_bit(std::string_view text) {
    std::size_t spaces = 0;
    for (char c : text) spaces += c == ' ';
    return spaces < COUNTED ? 1u << spaces : 0u;
  }

  std::unordered_set<std::string> texts_;
  uint32_t space_counts_ = 0;
};

}  // namespace vortelo

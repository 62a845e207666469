#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vortelo {

// Texts already used by one phrase scan, compared by exact bytes. It also
// notes how many spaces its texts hold: a window key of n words has exactly
// n - 1, so a scan can tell that no text could equal a window's key without
// building the key.
//
// A scan asks far more often than it adds, mostly about keys it does not
// hold, so the set is an open-addressed table over one buffer of the texts'
// bytes, and the lengths it holds turn most keys away before any hashing.
class SeenSet {
 public:
  SeenSet() = default;
  explicit SeenSet(std::string_view text) { insert(text); }

  bool contains(std::string_view text) const;
  void insert(std::string_view text);
  // Whether some text holds exactly `spaces` spaces.
  bool may_hold_spaces(std::size_t spaces) const {
    return spaces < COUNTED && (space_counts_ >> spaces & 1u) != 0;
  }

 private:
  // Keys of the longest windows have four spaces; texts with more match none.
  static constexpr std::size_t COUNTED = 5;

  // Where a text's bytes lie in `bytes_`; a hash of 0 marks an empty slot.
  struct Slot {
    uint64_t hash = 0;
    std::size_t start = 0;
    std::size_t length = 0;
  };

  // The index of the slot that holds `text`, or of the empty one where it
  // would go.
  std::size_t slot_of(std::string_view text, uint64_t hash) const;
  void grow();

  std::string bytes_;
  // A power of two of slots, at most half of them used.
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  // Bit k set when some text has k bytes (the last bit: 63 or more).
  uint64_t lengths_ = 0;
  uint32_t space_counts_ = 0;
};

}  // namespace vortelo

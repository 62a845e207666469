#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "transducer/node.h"

namespace vortelo {
namespace {

// The input search of a node with `n` inputs just below `top` must find the
// lowest address that holds the byte, whatever the bytes around the inputs
// hold and however much room there is below them: the whole-block compare
// against the plain loop, for every count, needle place and room.
TEST(InputSearch, BlockCompareFindsWhatTheLoopFinds) {
  constexpr uint8_t NEEDLE = 0x61;
  for (uint64_t room : {uint64_t{0}, uint64_t{31}, uint64_t{32}, uint64_t{40}}) {
    for (uint64_t n = 0; n <= 32 && n <= room + 32; ++n) {
      // Places of the needle: none, each one, and twice (the lower wins).
      std::vector<std::vector<uint64_t>> placements = {{}};
      for (uint64_t p = 0; p < n; ++p) placements.push_back({p});
      if (n >= 2) placements.push_back({1, n - 1});
      for (const std::vector<uint64_t>& places : placements) {
        const uint64_t below = std::max(room, n);
        // The needle also stands just outside the inputs on both sides.
        std::vector<uint8_t> bytes(below + 4, NEEDLE);
        const uint64_t top = below;
        for (uint64_t j = 0; j < n; ++j) bytes[top - n + j] = static_cast<uint8_t>(0x30 + j);
        for (const uint64_t p : places) bytes[top - n + p] = NEEDLE;
        const std::optional<uint64_t> want =
            node_detail::lowest_match(bytes.data() + top - n, n, NEEDLE);
        EXPECT_EQ(node_detail::lowest_match_below(bytes.data() + top, below, n, NEEDLE), want)
            << "n " << n << ", room " << below;
      }
    }
  }
}

}  // namespace
}  // namespace vortelo

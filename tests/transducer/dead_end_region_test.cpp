#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "map_test_support.h"
#include "transducer/transducer.h"

namespace vortelo {
namespace {

using testing::Items;

// A well-formed map (every read in bounds, inputs ascending) that no writer
// would make: its one key "kb" = 9 sits beside a region of `depth` nodes that
// each lead twice to the node below, over a node that is neither final nor
// has transitions, so 2^depth paths there end without a key.
//
//   root --k--> X --a--> dead region
//                 --b--> (empty final node), output 9
std::vector<uint8_t> map_beside_dead_region(int depth) {
  std::vector<uint8_t> bytes(16, 0);
  bytes[0] = 3;  // version
  const uint64_t region = testing::append_dead_end_chain(bytes, depth);
  // X: two transitions, 2-byte targets and 1-byte outputs. From its lowest
  // byte up: output of "b", output of "a", target of "b" (0: the empty final
  // node), target of "a", the inputs "b" and "a", sizes, state.
  const uint64_t to_region = bytes.size() - region;
  bytes.insert(bytes.end(), {9, 0, 0, 0, static_cast<uint8_t>(to_region),
                             static_cast<uint8_t>(to_region >> 8), 'b', 'a', 0x21, 0x02});
  // The root: one transition on the stored input "k" to the node just below.
  bytes.insert(bytes.end(), {'k', 0xC0});
  testing::append_footer(bytes, 1, bytes.size() - 1);
  return bytes;
}

TEST(DeadEndRegion, EveryStreamReachesTheKeyBesideIt) {
  for (const int depth : {1, 10, 150}) {
    const std::vector<uint8_t> bytes = map_beside_dead_region(depth);
    const auto map = open_transducer_map(bytes);
    ASSERT_TRUE(map) << depth;
    EXPECT_EQ(map_get(*map, "kb"), 9u) << depth;
    const Items key = {{"kb", 9}};
    EXPECT_EQ(testing::all_keys(*map), key) << depth;
    EXPECT_EQ(testing::all_keys(*map, KeyBound::included("ka")), key) << depth;
    EXPECT_EQ(testing::all_keys(*map, {}, KeyBound::included("kb")), key) << depth;
    for (const char* prefix : {"", "k", "kb"}) {
      EXPECT_EQ(testing::prefixed_keys(*map, prefix), key) << depth << " " << prefix;
    }
    EXPECT_EQ(testing::prefixed_keys(*map, "ka"), Items{}) << depth;
  }
}

}  // namespace
}  // namespace vortelo

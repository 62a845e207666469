#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "map_test_support.h"
#include "transducer/transducer.h"

namespace vortelo {
namespace {

using testing::Items;

// "a" -> 5 and "ab" -> 7: a OneTrans root over a final AnyTrans node.
const std::vector<uint8_t> TWO_KEY_MAP = {
    0x03, 0,    0,    0,    0,    0,    0, 0,  // version 3
    0x00, 0,    0,    0,    0,    0,    0, 0,  // map type
    0x00, 0x02, 0x00, 0x62, 0x11, 0x41,        // node at 21
    0x05, 0x01, 0x11, 0x85,                    // root at 25
    0x02, 0,    0,    0,    0,    0,    0, 0,  // key count
    0x19, 0,    0,    0,    0,    0,    0, 0,  // root address
    0xAA, 0xBB, 0xCC, 0xDD,                    // checksum
};

TEST(HandWrittenMap, TwoKeysLookUp) {
  const auto map = open_transducer_map(TWO_KEY_MAP);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->key_count, 2u);
  EXPECT_EQ(map->root_addr, 25u);
  EXPECT_EQ(map_get(*map, "a"), 5u);
  EXPECT_EQ(map_get(*map, "ab"), 7u);
  for (const char* absent : {"", "b", "aa", "abc"}) {
    EXPECT_EQ(map_get(*map, absent), std::nullopt) << absent;
  }
}

TEST(HandWrittenMap, TwoKeysStream) {
  const auto map = open_transducer_map(TWO_KEY_MAP);
  ASSERT_TRUE(map);
  EXPECT_EQ(testing::all_keys(*map), (Items{{"a", 5}, {"ab", 7}}));
  EXPECT_EQ(testing::prefixed_keys(*map, "ab"), (Items{{"ab", 7}}));
  EXPECT_EQ(testing::all_keys(*map, KeyBound::excluded("a")), (Items{{"ab", 7}}));
  EXPECT_EQ(testing::all_keys(*map, {}, KeyBound::excluded("ab")), (Items{{"a", 5}}));
}

TEST(HandWrittenMap, ChangedChecksumReadsTheSame) {
  std::vector<uint8_t> bytes = TWO_KEY_MAP;
  bytes[bytes.size() - 1] ^= 0xFF;
  const auto map = open_transducer_map(bytes);
  ASSERT_TRUE(map);
  EXPECT_EQ(testing::all_keys(*map), (Items{{"a", 5}, {"ab", 7}}));
}

// Version 1: a OneTransNext root with its input byte stored ('Z' has no
// common code) over a final AnyTrans node whose count byte is stored.
TEST(HandWrittenMap, StoredInputAndStoredCount) {
  const std::vector<uint8_t> bytes = {
      0x01, 0,    0,    0, 0, 0, 0, 0,  //
      0x00, 0,    0,    0, 0, 0, 0, 0,  //
      0x00, 0x00, 0x40,                 // node at 18: sizes, count 0, final
      0x5A, 0xC0,                       // root at 20: input 'Z', target 18
      0x01, 0,    0,    0, 0, 0, 0, 0,  //
      0x14, 0,    0,    0, 0, 0, 0, 0,  //
  };
  const auto map = open_transducer_map(bytes);
  ASSERT_TRUE(map);
  EXPECT_EQ(map_get(*map, "Z"), 0u);
  EXPECT_EQ(map_get(*map, ""), std::nullopt);
  EXPECT_EQ(map_get(*map, "ZZ"), std::nullopt);
  EXPECT_EQ(testing::all_keys(*map), (Items{{"Z", 0}}));
}

// An 8-byte output plus a final output of 2 wraps round to 1.
TEST(HandWrittenMap, ValuesAddModulo2To64) {
  const std::vector<uint8_t> bytes = {
      0x02, 0,    0,    0,    0,    0,    0,    0,     //
      0x00, 0,    0,    0,    0,    0,    0,    0,     //
      0x02, 0x01, 0x00, 0x40,                          // node at 19: final output 2
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // root: output
      0x01, 0x18, 0x85,                                // delta 1, T=1 O=8, 'a'
      0x01, 0,    0,    0,    0,    0,    0,    0,     //
      0x1E, 0,    0,    0,    0,    0,    0,    0,     //
  };
  const auto map = open_transducer_map(bytes);
  ASSERT_TRUE(map);
  EXPECT_EQ(map_get(*map, "a"), 1u);
  EXPECT_EQ(testing::all_keys(*map), (Items{{"a", 1}}));
}

}  // namespace
}  // namespace vortelo

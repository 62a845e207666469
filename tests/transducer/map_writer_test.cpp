#include "tools/writers/map_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "map_test_support.h"
#include "transducer/node.h"
#include "transducer/transducer.h"

namespace vortelo {
namespace {

using testing::Items;
using testing::Model;
using testing::write_map;

TEST(MapWriter, WritesTheTwoKeyExampleByteForByte) {
  const std::vector<uint8_t> expected = {
      0x03, 0,    0,    0,    0,    0,    0,    0,    0x00, 0,
      0,    0,    0,    0,    0,    0,                             // header
      0x00, 0x02, 0x00, 0x62, 0x11, 0x41, 0x05, 0x01, 0x11, 0x85,  // nodes
      0x02, 0,    0,    0,    0,    0,    0,    0,    0x19, 0,
      0,    0,    0,    0,    0,    0,  // key count, root
  };
  const std::vector<uint8_t> bytes = write_map({{"a", 5}, {"ab", 7}});
  ASSERT_EQ(bytes.size(), expected.size() + 4);  // and a checksum
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end() - 4), expected);
}

TEST(MapWriter, RefusesKeysOutOfOrderAndKeepsGoing) {
  MapWriter writer;
  ASSERT_TRUE(writer.insert("b", 1));
  EXPECT_FALSE(writer.insert("b", 2));  // duplicate
  EXPECT_FALSE(writer.insert("a", 3));
  EXPECT_FALSE(writer.insert("", 4));
  ASSERT_TRUE(writer.insert("ba", 5));
  EXPECT_EQ(writer.key_count(), 2u);
  const auto map = testing::open_owned(writer.finish());
  ASSERT_TRUE(map);
  EXPECT_EQ(testing::all_keys(map->map), (Items{{"b", 1}, {"ba", 5}}));
  EXPECT_FALSE(writer.insert("c", 6));
}

TEST(MapWriter, BytesCompareUnsigned) {
  MapWriter writer;
  ASSERT_TRUE(writer.insert(std::string("\x7F"), 1));
  EXPECT_TRUE(writer.insert(std::string("\x80"), 2));
  EXPECT_FALSE(writer.insert(std::string("\x01"), 3));
}

// Chooses the smallest encoding: each case gives the exact map size.
TEST(MapWriter, ChoosesTheSmallestNodeEncodings) {
  struct Case {
    const char* name;
    Model model;
    size_t size;
  };
  const Case cases[] = {
      // 'c' to the empty final node: OneTrans (3 bytes); 'b' and 'a' point at
      // the node just below: OneTransNext (1 byte each, common codes).
      {"chain of common inputs", {{"abc", 0}}, 16 + 3 + 1 + 1 + 20},
      // 'Z' has no common code: its input byte is stored.
      {"stored inputs", {{"ZZ", 0}}, 16 + 4 + 2 + 20},
      // The value sits on the root's transition in two bytes.
      {"two-byte output at the root", {{"abc", 0x1234}}, 16 + 3 + 1 + 5 + 20},
      // An 8-byte value.
      {"eight-byte output", {{"a", ~uint64_t{0}}}, 16 + 11 + 20},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = write_map(c.model);
    EXPECT_EQ(bytes.size(), c.size) << c.name;
    const auto map = testing::open_owned(bytes);
    ASSERT_TRUE(map) << c.name;
    EXPECT_EQ(testing::all_keys(map->map), Items(c.model.begin(), c.model.end())) << c.name;
  }
}

Model single_bytes(int count) {
  Model model;
  for (int b = 0; b < count; ++b) model[std::string(1, static_cast<char>(b))] = b;
  return model;
}

TEST(MapWriter, InputIndexAboveThirtyTwoTransitionsFromVersion2) {
  for (const int n : {32, 33, 256}) {
    const size_t v1 = write_map(single_bytes(n), MapVersion::V1).size();
    const size_t v2 = write_map(single_bytes(n), MapVersion::V2).size();
    EXPECT_EQ(v2 - v1, n > 32 ? 256u : 0u) << n;
  }
}

TEST(MapWriter, StoresCountOf256AsOne) {
  const auto map = testing::open_owned(write_map(single_bytes(256)));
  ASSERT_TRUE(map);
  const std::optional<MapNode> root = map_root(map->map);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->kind, NodeKind::AnyTrans);
  EXPECT_EQ(root->state_byte, 0x00);
  EXPECT_EQ(map->map.data[root->start_addr - 1], 1);
  EXPECT_EQ(root->ntrans, 256u);
}

TEST(MapWriter, EmptyAndEmptyKeyOnlyMaps) {
  for (const MapVersion version : {MapVersion::V1, MapVersion::V2, MapVersion::V3}) {
    const auto empty = testing::open_owned(write_map({}, version));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->map.key_count, 0u);
    EXPECT_EQ(map_get(empty->map, ""), std::nullopt);
    EXPECT_TRUE(testing::all_keys(empty->map).empty());

    for (const uint64_t value : {uint64_t{0}, uint64_t{9}}) {
      const auto only = testing::open_owned(write_map({{"", value}}, version));
      ASSERT_TRUE(only);
      EXPECT_EQ(map_get(only->map, ""), value);
      EXPECT_EQ(testing::all_keys(only->map), (Items{{"", value}}));
    }
  }
  // Version 3 writes the bare 36-byte shape for the empty key with value 0.
  const std::vector<uint8_t> bare = write_map({{"", 0}}, MapVersion::V3);
  EXPECT_EQ(bare.size(), 36u);
}

// Counts the distinct nodes reachable from the root, the empty final node included.
size_t reachable_nodes(const TransducerMap& map) {
  std::set<uint64_t> seen;
  std::vector<uint64_t> todo = {map.root_addr};
  while (!todo.empty()) {
    const uint64_t addr = todo.back();
    todo.pop_back();
    if (!seen.insert(addr).second) continue;
    const std::optional<MapNode> node = map_node(map, addr);
    if (!node) return 0;
    for (uint64_t i = 0; i < node->ntrans; ++i)
      todo.push_back(node_transition(*node, i)->target_addr);
  }
  return seen.size();
}

// The states of the minimal automaton of a key set: its distinct residual
// sets (the suffixes that complete each prefix).
size_t minimal_states(const Model& model) {
  std::map<std::string, std::set<std::string>> residuals;
  for (const auto& [key, value] : model) {
    for (size_t cut = 0; cut <= key.size(); ++cut)
      residuals[key.substr(0, cut)].insert(key.substr(cut));
  }
  std::set<std::set<std::string>> distinct;
  for (auto& [prefix, rest] : residuals) distinct.insert(rest);
  return distinct.size();
}

TEST(MapWriter, SharesEverySuffixItCan) {
  const Model words = {{"kala", 0},  {"kalat", 0},   {"kalan", 0},   {"talo", 0}, {"talot", 0},
                       {"talon", 0}, {"talossa", 0}, {"kalassa", 0}, {"sana", 0}, {"sanat", 0},
                       {"sanan", 0}, {"sanassa", 0}, {"puu", 0},     {"puut", 0}, {"puun", 0},
                       {"aalto", 0}, {"aallot", 0},  {"x", 0},       {"xx", 0},   {"xxx", 0}};
  const auto map = testing::open_owned(write_map(words));
  ASSERT_TRUE(map);
  EXPECT_EQ(reachable_nodes(map->map), minimal_states(words));

  // Equal values go on the first transitions and leave the rest shared.
  Model same_value = words;
  for (auto& [key, value] : same_value) value = 42;
  const auto valued = testing::open_owned(write_map(same_value));
  ASSERT_TRUE(valued);
  EXPECT_EQ(reachable_nodes(valued->map), minimal_states(words));
}

}  // namespace
}  // namespace vortelo

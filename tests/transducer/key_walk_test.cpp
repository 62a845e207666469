#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "map_test_support.h"
#include "transducer/transducer.h"

namespace vortelo {
namespace {

using testing::Model;

// The keys of a whole-map walk, stopped after `limit` keys.
std::vector<std::string> walked_keys(const TransducerMap& map, size_t limit = SIZE_MAX) {
  std::vector<std::string> keys;
  walk_all_keys(map, [&](std::span<const uint8_t> key) {
    keys.emplace_back(text_view(key));
    return keys.size() < limit;
  });
  return keys;
}

// The keys of a walk made of the root's own key and a walk through each of
// its transitions in turn, up to the first part that ends early.
std::vector<std::string> keys_in_parts(const TransducerMap& map) {
  std::vector<std::string> keys;
  const auto keep = [&](std::span<const uint8_t> key) {
    keys.emplace_back(text_view(key));
    return true;
  };
  const std::optional<MapNode> root = map_root(map);
  if (!root) return keys;
  if (root->is_final) keys.emplace_back();
  for (uint64_t i = 0; i < root->ntrans; ++i) {
    if (walk_keys_through(map, *root, i, keep) != WalkEnd::Finished) break;
  }
  return keys;
}

// The keys of an unbounded key stream, stopped after `limit` keys.
std::vector<std::string> streamed_keys(const TransducerMap& map, size_t limit = SIZE_MAX) {
  std::vector<std::string> keys;
  KeyStream stream = key_stream_new(map, {}, {});
  for (const auto& [key, value] : testing::drain(stream, key_stream_next_item, limit)) {
    keys.push_back(key);
  }
  return keys;
}

Model random_model(uint64_t seed, size_t size) {
  std::mt19937_64 rng(seed);
  Model model;
  const std::string alphabet = "aeiknst\xC3\xA4\xB6";
  while (model.size() < size) {
    std::string key(rng() % 12, ' ');
    for (char& c : key) c = alphabet[rng() % alphabet.size()];
    model[key] = rng() % 1000;
  }
  return model;
}

TEST(KeyWalk, GivesTheKeysOfTheModelInOrder) {
  for (const MapVersion version : {MapVersion::V1, MapVersion::V2, MapVersion::V3}) {
    for (const size_t size : {size_t{1}, size_t{40}, size_t{3000}}) {
      const Model model = random_model(size, size);
      const auto map = testing::open_owned(testing::write_map(model, version));
      ASSERT_TRUE(map);
      std::vector<std::string> expected;
      for (const auto& [key, value] : model) expected.push_back(key);
      EXPECT_EQ(walked_keys(map->map), expected) << size;
      EXPECT_EQ(keys_in_parts(map->map), expected) << size;
    }
  }
}

TEST(KeyWalk, StopsWhenTheVisitorSaysSo) {
  const auto map = testing::open_owned(testing::write_map({{"a", 1}, {"b", 2}, {"c", 3}}));
  ASSERT_TRUE(map);
  EXPECT_EQ(walked_keys(map->map, 2), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(walk_all_keys(map->map, [](std::span<const uint8_t>) { return false; }),
            WalkEnd::Stopped);
  EXPECT_EQ(walk_all_keys(map->map, [](std::span<const uint8_t>) { return true; }),
            WalkEnd::Finished);
}

// Over damaged bytes the walk ends where a key stream ends, having given
// the same keys.
TEST(KeyWalk, EndsOnDamagedMapsWhereTheStreamEnds) {
  Model model = {{"", 3}, {"kala", 7}, {"kalassa", 1}, {"talo", 5}, {"\xFF\xFF", 9}};
  for (int b = 0; b < 33; ++b) model["fan" + std::string(1, static_cast<char>(b))] = b;
  constexpr size_t LIMIT = 5000;
  for (const MapVersion version : {MapVersion::V1, MapVersion::V2, MapVersion::V3}) {
    const std::vector<uint8_t> good = testing::write_map(model, version);
    ASSERT_FALSE(good.empty());
    std::vector<std::vector<uint8_t>> damaged;
    for (size_t len = 0; len <= good.size(); ++len)
      damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(len));
    for (size_t at = 0; at < good.size(); ++at) {
      for (unsigned bit = 0; bit < 8; ++bit) {
        damaged.push_back(good);
        damaged.back()[at] ^= static_cast<uint8_t>(1u << bit);
      }
    }
    for (const std::vector<uint8_t>& bytes : damaged) {
      const auto map = open_transducer_map(bytes);
      if (!map) continue;
      const std::vector<std::string> streamed = streamed_keys(*map, LIMIT);
      ASSERT_EQ(walked_keys(*map, LIMIT), streamed);
      if (streamed.size() < LIMIT) {
        ASSERT_EQ(keys_in_parts(*map), streamed);
      }
    }
  }
}

// 2^60 paths that end without a key, beside one key: the walk enters each
// dead node once.
TEST(KeyWalk, PassesExponentiallyManyDeadEndsQuickly) {
  for (const bool with_key : {false, true}) {
    std::vector<uint8_t> bytes(16, 0);
    bytes[0] = 3;
    uint64_t root = testing::append_dead_end_chain(bytes, 60);
    if (with_key) {
      // A root on "a" to the chain and on "b" to the empty final node.
      const uint64_t to_chain = bytes.size() - root;
      bytes.insert(bytes.end(), {0, static_cast<uint8_t>(to_chain), 'b', 'a', 0x10, 0x02});
      root = bytes.size() - 1;
    }
    testing::append_footer(bytes, with_key ? 1 : 0, root);
    const auto map = open_transducer_map(bytes);
    ASSERT_TRUE(map);
    EXPECT_EQ(walked_keys(*map),
              with_key ? std::vector<std::string>{"b"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vortelo

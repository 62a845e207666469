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

const std::vector<std::string> kProbes = {"",  "a",       "kala", "kalassa", "talo",
                                          "x", "fan\x05", "fanz", "\xFF",    std::string(1, '\0')};

// Runs every reading operation over `bytes`; the bytes sit in a buffer of
// exactly their size so that the address sanitizer sees any read past them.
void read_everything(const std::vector<uint8_t>& source) {
  const std::vector<uint8_t> bytes(source);
  const auto map = open_transducer_map(bytes);
  if (!map) return;
  for (const std::string& key : kProbes) (void)map_get(*map, key);
  constexpr size_t kLimit = 5000;
  KeyStream all = key_stream_new(*map, {}, {});
  (void)testing::drain(all, key_stream_next, kLimit);
  for (const std::string& key : kProbes) {
    KeyStream from = key_stream_new(*map, KeyBound::included(key), KeyBound::excluded("t"));
    (void)testing::drain(from, key_stream_next, kLimit);
    PrefixStream under = prefix_stream_new(*map, byte_view(key), KeyBound::excluded(key), {});
    (void)testing::drain(under, prefix_stream_next, kLimit);
  }
}

Model small_model() {
  Model model = {{"", 3},
                 {"a", 0},
                 {"kala", 70000},
                 {"kalassa", 1},
                 {"kalat", 1 << 30},
                 {"talo", 5},
                 {"talot", 5},
                 {"\xFF\xFF", ~uint64_t{0}},
                 {"ZZZ", 0},
                 {"ZZZZ", 12}};
  for (int b = 0; b < 33; ++b) model["fan" + std::string(1, static_cast<char>(b))] = b;
  return model;
}

TEST(MalformedMap, EveryTruncationAndBitFlipIsReadSafely) {
  for (const MapVersion version : {MapVersion::V1, MapVersion::V2, MapVersion::V3}) {
    const std::vector<uint8_t> good = testing::write_map(small_model(), version);
    ASSERT_FALSE(good.empty());
    for (size_t len = 0; len <= good.size(); ++len) {
      read_everything(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(len)));
    }
    for (size_t at = 0; at < good.size(); ++at) {
      for (unsigned bit = 0; bit < 8; ++bit) {
        std::vector<uint8_t> flipped = good;
        flipped[at] ^= static_cast<uint8_t>(1u << bit);
        read_everything(flipped);
      }
    }
  }
}

TEST(MalformedMap, RandomBytesAreReadSafely) {
  std::mt19937_64 rng(2024);
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bytes(36 + rng() % 200);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    // Pass the checks of opening most of the time so that nodes get read.
    const uint64_t version = 1 + rng() % 3;
    const size_t end = version == 3 ? bytes.size() - 4 : bytes.size();
    const uint64_t root = 16 + rng() % (end - 16);
    for (unsigned k = 0; k < 8; ++k) {
      bytes[k] = static_cast<uint8_t>(version >> (8 * k));
      bytes[end - 8 + k] = static_cast<uint8_t>(root >> (8 * k));
    }
    read_everything(bytes);
  }
}

// Hand-made roots that a reader must refuse: the lookup of "a" is absent and
// a stream gives nothing.
TEST(MalformedMap, BadNodesEndLookupsAndStreams) {
  struct Case {
    const char* name;
    std::vector<uint8_t> nodes;  // placed from address 16; the root is the last byte
  };
  const Case cases[] = {
      {"target delta past address 0", {0x00, 0x7F, 0x10, 0x85}},
      {"target width 0", {0x00, 0x00, 0x00, 0x85}},
      {"target width 9", {0x00, 0x00, 0x90, 0x85}},
      {"output width 9", {0x00, 0x00, 0x19, 0x85}},
      {"final output width 9", {0x00, 0x00, 0x09, 0x00, 0x40}},
      {"more transitions than bytes", {0x00, 0x00, 0x11, 0x3F}},
      {"stored count beyond the node area", {0x00, 0x11, 0xC8, 0x00}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(16, 0);
    bytes[0] = 2;
    bytes.insert(bytes.end(), c.nodes.begin(), c.nodes.end());
    const uint64_t root = bytes.size() - 1;
    for (const uint64_t v : {uint64_t{1}, root}) {
      for (unsigned k = 0; k < 8; ++k) bytes.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
    const auto map = open_transducer_map(bytes);
    ASSERT_TRUE(map) << c.name;
    EXPECT_EQ(map_get(*map, "a"), std::nullopt) << c.name;
    EXPECT_TRUE(testing::all_keys(*map).empty()) << c.name;
    EXPECT_TRUE(testing::all_keys(*map, KeyBound::included("a")).empty()) << c.name;
    EXPECT_TRUE(testing::prefixed_keys(*map, "a").empty()) << c.name;
  }
}

}  // namespace
}  // namespace vortelo

namespace vortelo {
namespace {

// A chain of nodes that each lead twice to the node below, over a last node
// that is neither final nor has transitions: 2^depth paths and not one key.
std::vector<uint8_t> dead_end_dag(int depth) {
  std::vector<uint8_t> bytes(16, 0);
  bytes[0] = 3;  // version
  const uint64_t top = testing::append_dead_end_chain(bytes, depth);
  testing::append_footer(bytes, 0, top);
  return bytes;
}

TEST(MalformedMap, StreamsOverExponentiallyManyDeadEndsEndWithoutAKey) {
  const std::vector<uint8_t> bytes = dead_end_dag(60);
  const auto map = open_transducer_map(bytes);
  ASSERT_TRUE(map);
  EXPECT_EQ(map_get(*map, std::string(60, 'a')), std::nullopt);
  KeyStream all = key_stream_new(*map, {}, {});
  EXPECT_EQ(key_stream_next(all), std::nullopt);
  EXPECT_EQ(key_stream_next(all), std::nullopt);
  PrefixStream under = prefix_stream_new(*map, byte_view("ab"), {}, {});
  EXPECT_EQ(prefix_stream_next(under), std::nullopt);
}

}  // namespace
}  // namespace vortelo

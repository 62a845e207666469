#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "map_test_support.h"
#include "transducer/transducer.h"

namespace vortelo {
namespace {

using testing::Items;
using testing::Model;

// A value of random byte width, 0 to 8.
uint64_t random_value(std::mt19937_64& rng) {
  const unsigned bits = static_cast<unsigned>(rng() % 9) * 8;
  return bits == 0 ? 0 : rng() >> (64 - bits);
}

// Keys that exercise the node kinds: short keys over a small alphabet (with
// 0x00 and 0xFF), the empty key, long keys, and nodes of exactly 32, 33 and
// 256 transitions.
Model random_model(uint64_t seed, size_t count) {
  std::mt19937_64 rng(seed);
  const std::string alphabet = std::string("aeiknst\xC3\xA4", 9) + '\0' + '\xFF';
  Model model;
  model[""] = random_value(rng);
  for (size_t i = 0; i < count; ++i) {
    std::string key(rng() % 9, 'a');
    for (char& c : key) c = alphabet[rng() % alphabet.size()];
    model[key] = random_value(rng);
  }
  for (const int fan_out : {32, 33, 256}) {
    const std::string stem = "fan" + std::to_string(fan_out);
    for (int b = 0; b < fan_out; ++b) {
      const char byte = static_cast<char>(fan_out == 256 ? b : (b * 7) % 256);
      model[stem + byte] = random_value(rng);
      if (b % 5 == 0) model[stem + byte + "tail"] = random_value(rng);
    }
  }
  for (int i = 0; i < 4; ++i) {
    std::string key = "long";
    key.append(300 + rng() % 900, static_cast<char>('a' + rng() % 3));
    model[key] = random_value(rng);
  }
  return model;
}

bool starts_with(const std::string& key, const std::string& prefix) {
  return key.compare(0, prefix.size(), prefix) == 0;
}

bool above_lower(const std::string& key, const KeyBound& lower) {
  const std::string k(lower.key.begin(), lower.key.end());
  switch (lower.kind) {
    case KeyBound::Kind::Unbounded:
      return true;
    case KeyBound::Kind::Included:
      return key >= k;
    case KeyBound::Kind::Excluded:
      return key > k;
  }
  return false;
}

Items expected_range(const Model& model, const std::string& prefix, const KeyBound& lower,
                     const KeyBound& upper) {
  Items items;
  for (const auto& [key, value] : model) {
    if (starts_with(key, prefix) && above_lower(key, lower) &&
        !bound_exceeded_by(upper, byte_view(key))) {
      items.emplace_back(key, value);
    }
  }
  return items;
}

// A probe key: a key of the model, a prefix of one, an extension of one, or
// random bytes.
std::string probe(const Model& model, std::mt19937_64& rng) {
  auto it = model.begin();
  std::advance(it, static_cast<long>(rng() % model.size()));
  std::string key = it->first;
  switch (rng() % 4) {
    case 0:
      return key;
    case 1:
      return key.substr(0, rng() % (key.size() + 1));
    case 2:
      return key + static_cast<char>(rng() % 256);
    default: {
      std::string r(rng() % 4, 'a');
      for (char& c : r) c = static_cast<char>(rng() % 256);
      return r;
    }
  }
}

KeyBound random_bound(const Model& model, std::mt19937_64& rng) {
  const std::string key = probe(model, rng);
  switch (rng() % 3) {
    case 0:
      return KeyBound::unbounded();
    case 1:
      return KeyBound::included(key);
    default:
      return KeyBound::excluded(key);
  }
}

struct MapCase {
  uint64_t seed;
  size_t keys;
  MapVersion version;
  size_t registry_cells;  // tiny registries forget nodes but must stay correct
};

class StreamModel : public ::testing::TestWithParam<MapCase> {};

TEST_P(StreamModel, LookupsAndStreamsAgreeWithTheModel) {
  const MapCase& c = GetParam();
  const Model model = random_model(c.seed, c.keys);
  const auto map = testing::open_owned(testing::write_map(model, c.version, c.registry_cells));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->map.key_count, model.size());
  std::mt19937_64 rng(c.seed * 31 + 7);

  for (const auto& [key, value] : model) ASSERT_EQ(map_get(map->map, key), value) << key;
  for (int i = 0; i < 2000; ++i) {
    const std::string key = probe(model, rng);
    const auto found = model.find(key);
    ASSERT_EQ(map_get(map->map, key),
              found == model.end() ? std::nullopt : std::optional(found->second))
        << key;
  }

  ASSERT_EQ(testing::all_keys(map->map), Items(model.begin(), model.end()));
  ASSERT_EQ(testing::prefixed_keys(map->map, ""), Items(model.begin(), model.end()));

  for (int i = 0; i < 300; ++i) {
    const KeyBound lower = random_bound(model, rng);
    const KeyBound upper = random_bound(model, rng);
    ASSERT_EQ(testing::all_keys(map->map, lower, upper), expected_range(model, "", lower, upper))
        << "key stream " << i;
    const std::string prefix = probe(model, rng).substr(0, 1 + rng() % 3);
    ASSERT_EQ(testing::prefixed_keys(map->map, prefix, lower, upper),
              expected_range(model, prefix, lower, upper))
        << "prefix stream " << i << " prefix " << prefix;
  }
}

INSTANTIATE_TEST_SUITE_P(RandomKeySets, StreamModel,
                         ::testing::Values(MapCase{1, 1500, MapVersion::V3, 1 << 16},
                                           MapCase{2, 1500, MapVersion::V2, 1 << 16},
                                           MapCase{3, 1500, MapVersion::V1, 1 << 16},
                                           MapCase{4, 3000, MapVersion::V3, 8},
                                           MapCase{5, 200, MapVersion::V3, 1}));

TEST(Streams, GiveNothingOnceEnded) {
  const Model model = {{"a", 1}, {"b", 2}, {"c", 3}};
  const auto map = testing::open_owned(testing::write_map(model));
  ASSERT_TRUE(map);
  // Ended by running out of keys, and by passing the upper bound.
  KeyStream all = key_stream_new(map->map, {}, {});
  PrefixStream bounded =
      prefix_stream_new(map->map, {}, KeyBound::unbounded(), KeyBound::excluded("b"));
  EXPECT_EQ(testing::drain(all, key_stream_next).size(), 3u);
  EXPECT_EQ(testing::drain(bounded, prefix_stream_next).size(), 1u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(key_stream_next(all));
    EXPECT_FALSE(prefix_stream_next(bounded));
  }
}

TEST(Streams, OpenFromRequests) {
  const Model model = {{"talo", 1}, {"talo x", 2}, {"taloa", 3}, {"talob", 4}, {"tamma", 5}};
  const auto map = testing::open_owned(testing::write_map(model));
  ASSERT_TRUE(map);
  const std::string prefix = "talo";
  PrefixStream p = prefix_stream_from_request(
      {&map->map, KeyBound::excluded("talo"), KeyBound::included("taloa"), byte_view(prefix)});
  EXPECT_EQ(testing::drain(p, prefix_stream_next), (Items{{"talo x", 2}, {"taloa", 3}}));
  KeyStream k = key_stream_from_request({&map->map, KeyBound::included("talob"), {}, {}});
  EXPECT_EQ(testing::drain(k, key_stream_next), (Items{{"talob", 4}, {"tamma", 5}}));
}

}  // namespace
}  // namespace vortelo

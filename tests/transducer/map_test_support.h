#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tools/writers/map_writer.h"
#include "transducer/transducer.h"

namespace vortelo::testing {

using Model = std::map<std::string, uint64_t>;
using Items = std::vector<std::pair<std::string, uint64_t>>;

inline std::vector<uint8_t> write_map(const Model& model, MapVersion version = MapVersion::V3,
                                      size_t registry_cells = size_t{1} << 16) {
  MapWriter writer({.version = version, .registry_cells = registry_cells});
  for (const auto& [key, value] : model) {
    if (!writer.insert(key, value)) return {};
  }
  return writer.finish();
}

// A map over its own bytes, which it keeps alive.
struct OwnedMap {
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  TransducerMap map;
};

inline std::optional<OwnedMap> open_owned(std::vector<uint8_t> bytes) {
  auto held = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  auto opened = open_transducer_map(*held);
  if (!opened) return std::nullopt;
  return OwnedMap{held, *opened};
}

template <class Stream, class Next>
Items drain(Stream& stream, Next next, size_t limit = SIZE_MAX) {
  Items items;
  while (items.size() < limit) {
    const std::optional<StreamItem> item = next(stream);
    if (!item) break;
    items.emplace_back(std::string(text_view(item->key)), item->value);
  }
  return items;
}

inline Items all_keys(const TransducerMap& map, KeyBound lower = {}, KeyBound upper = {}) {
  KeyStream s = key_stream_new(map, std::move(lower), std::move(upper));
  return drain(s, key_stream_next_item);
}

inline Items prefixed_keys(const TransducerMap& map, std::string_view prefix, KeyBound lower = {},
                           KeyBound upper = {}) {
  PrefixStream s = prefix_stream_new(map, byte_view(prefix), std::move(lower), std::move(upper));
  return drain(s, prefix_stream_next_item);
}

// Appends to a version-3 map image (the 16 header bytes at least) a chain of
// `depth` nodes that each lead twice, on "a" and "b", to the node below, over
// a last node that is neither final nor has transitions: 2^depth paths and
// not one key. Gives the address of the chain's top node.
inline uint64_t append_dead_end_chain(std::vector<uint8_t>& bytes, int depth) {
  bytes.insert(bytes.end(), {0x10, 0, 0});  // sizes, stored count 0, state
  uint64_t below = bytes.size() - 1;
  for (int i = 0; i < depth; ++i) {
    const uint64_t end = bytes.size();  // the node's lowest byte
    const auto delta = static_cast<uint8_t>(end - below);
    bytes.insert(bytes.end(), {delta, delta, 'b', 'a', 0x10, 0x02});
    below = bytes.size() - 1;
  }
  return below;
}

// Appends a version-3 footer: key count, root address, checksum 0.
inline void append_footer(std::vector<uint8_t>& bytes, uint64_t key_count, uint64_t root) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(key_count >> (8 * i)));
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(root >> (8 * i)));
  for (int i = 0; i < 4; ++i) bytes.push_back(0);
}

}  // namespace vortelo::testing

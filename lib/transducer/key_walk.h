#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "transducer/map.h"
#include "transducer/node.h"

namespace vortelo {

namespace key_walk_detail {

struct KeyWalkFrame {
  MapNode node;
  uint64_t next_trans = 0;
  bool reached_key = false;  // a key ended at this node or below it
};

}  // namespace key_walk_detail

// How a key walk ended.
enum class WalkEnd : uint8_t {
  Finished,   // every key was given
  Stopped,    // the visitor asked to stop
  Malformed,  // a malformed node or transition ended the walk, as it ends a stream
};

// The keys at and below a decoded node, each the node's own key `prefix`
// followed by the bytes of its path, in ascending byte order, values left
// out, handed to `visit` (a lent view, valid only during the call), which
// returns false to stop. With the least work a key can cost: no bounds, no
// prefix automaton, no outputs. Like the streams it remembers the nodes that
// lead to no key and never enters them again, so a walk over any bytes ends
// in time bounded by the map's size and the keys it yields.
template <class Visit>
WalkEnd walk_keys_from(const TransducerMap& map, const MapNode& start,
                       std::span<const uint8_t> prefix, Visit&& visit) {
  using key_walk_detail::KeyWalkFrame;
  std::vector<uint8_t> key(prefix.begin(), prefix.end());
  key.reserve(prefix.size() + 64);
  if (start.is_final && !visit(std::span<const uint8_t>(key))) return WalkEnd::Stopped;
  // Slots past `depth` are kept for reuse, so a step allocates nothing.
  std::vector<KeyWalkFrame> frames(32);
  frames[0].node = start;
  size_t depth = 1;
  std::unordered_set<uint64_t> dead_ends;
  // The first frame adds no byte to the key; every other frame one.
  while (depth != 0) {
    KeyWalkFrame& top = frames[depth - 1];
    if (top.next_trans == top.node.ntrans) {
      const bool reached = top.reached_key;
      if (!reached) dead_ends.insert(top.node.start_addr);
      if (--depth == 0) break;
      key.pop_back();
      if (reached) frames[depth - 1].reached_key = true;
      continue;
    }
    const uint64_t i = top.next_trans++;
    const std::optional<uint64_t> target = transition_target(top.node, i);
    if (!target) return WalkEnd::Malformed;
    key.push_back(transition_input(top.node, i));
    if (*target == EMPTY_NODE_ADDR) {
      top.reached_key = true;
      if (!visit(std::span<const uint8_t>(key))) return WalkEnd::Stopped;
      key.pop_back();
      continue;
    }
    if (!dead_ends.empty() && dead_ends.contains(*target)) {
      key.pop_back();
      continue;
    }
    if (depth == frames.size()) frames.emplace_back();  // `top` may be gone from here
    KeyWalkFrame& child = frames[depth++];
    if (!map_node_into(map, *target, child.node)) return WalkEnd::Malformed;
    child.next_trans = 0;
    child.reached_key = child.node.is_final;
    if (child.node.is_final && !visit(std::span<const uint8_t>(key))) return WalkEnd::Stopped;
  }
  return WalkEnd::Finished;
}

// The keys that begin with the input of the root's transition `i` (below
// its `ntrans`), as `walk_keys_from` gives them: the root's transitions in
// turn give every key but the empty one, in order, and split a walk into
// parts that can run side by side.
template <class Visit>
WalkEnd walk_keys_through(const TransducerMap& map, const MapNode& root, uint64_t i,
                          Visit&& visit) {
  const std::optional<uint64_t> target = transition_target(root, i);
  if (!target) return WalkEnd::Malformed;
  const uint8_t input = transition_input(root, i);
  const std::span<const uint8_t> key(&input, 1);
  if (*target == EMPTY_NODE_ADDR) return visit(key) ? WalkEnd::Finished : WalkEnd::Stopped;
  MapNode node;
  if (!map_node_into(map, *target, node)) return WalkEnd::Malformed;
  return walk_keys_from(map, node, key, visit);
}

// Every key of the map in ascending byte order: the same keys as a key
// stream with both bounds unbounded, a malformed node ending the walk in the
// same place.
template <class Visit>
WalkEnd walk_all_keys(const TransducerMap& map, Visit&& visit) {
  MapNode root;
  if (!map_node_into(map, map.root_addr, root)) return WalkEnd::Malformed;
  return walk_keys_from(map, root, {}, visit);
}

}  // namespace vortelo

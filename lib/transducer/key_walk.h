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

// The target of transition `i` (below `ntrans`) alone: the tests of
// `node_transition`, without reading the output.
inline std::optional<uint64_t> transition_target(const MapNode& node, uint64_t i) {
  using namespace node_detail;
  switch (node.kind) {
    case NodeKind::OneTransNext:
      if (node.end_addr < 1) return std::nullopt;
      return node.end_addr - 1;
    case NodeKind::OneTrans: {
      const unsigned o = output_width(node.sizes_byte);
      return target_of(read_uint(node, node.end_addr + o, target_width(node.sizes_byte)),
                       node.end_addr);
    }
    case NodeKind::AnyTrans: {
      const unsigned t = target_width(node.sizes_byte);
      const uint64_t at = any_trans_base(node) - node.ntrans - (i + 1) * t;
      return target_of(read_uint(node, at, t), node.end_addr);
    }
    case NodeKind::EmptyFinal:
      break;
  }
  return std::nullopt;
}

struct KeyWalkFrame {
  MapNode node;
  uint64_t next_trans = 0;
  bool reached_key = false;  // a key ended at this node or below it
};

}  // namespace key_walk_detail

// Every key of the map in ascending byte order, values left out, handed to
// `visit` (a lent view, valid only during the call), which returns false to
// stop. The same keys as a key stream with both bounds unbounded, a
// malformed node ending the walk in the same place, but with the least work
// a key can cost: no bounds, no prefix, no outputs. Like the streams it
// remembers the nodes that lead to no key and never enters them again, so a
// walk over any bytes ends in time bounded by the map's size and the keys it
// yields. False when `visit` stopped it.
template <class Visit>
bool walk_all_keys(const TransducerMap& map, Visit&& visit) {
  using key_walk_detail::KeyWalkFrame;
  // Slots past `depth` are kept for reuse, so a step allocates nothing.
  std::vector<KeyWalkFrame> frames(32);
  size_t depth = 1;
  if (!map_node_into(map, map.root_addr, frames[0].node)) return true;
  std::vector<uint8_t> key;
  key.reserve(64);
  if (frames[0].node.is_final && !visit(std::span<const uint8_t>(key))) return false;
  std::unordered_set<uint64_t> dead_ends;
  // The root's frame adds no byte to the key; every other frame one.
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
    const std::optional<uint64_t> target = key_walk_detail::transition_target(top.node, i);
    if (!target) return true;
    key.push_back(transition_input(top.node, i));
    if (*target == EMPTY_NODE_ADDR) {
      top.reached_key = true;
      if (!visit(std::span<const uint8_t>(key))) return false;
      key.pop_back();
      continue;
    }
    if (!dead_ends.empty() && dead_ends.contains(*target)) {
      key.pop_back();
      continue;
    }
    if (depth == frames.size()) frames.emplace_back();  // `top` may be gone from here
    KeyWalkFrame& child = frames[depth++];
    if (!map_node_into(map, *target, child.node)) return true;
    child.next_trans = 0;
    child.reached_key = child.node.is_final;
    if (child.node.is_final && !visit(std::span<const uint8_t>(key))) return false;
  }
  return true;
}

}  // namespace vortelo

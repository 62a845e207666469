#include "transducer/stream.h"

#include <utility>

namespace vortelo {

namespace {

// A malformed node or transition ends the walk for good.
void end_walk(MapWalk& walk) {
  walk.frames.clear();
  walk.pending_empty.reset();
}

// The number of the node's first transition whose input is above `byte`,
// or `ntrans` when there is none; absent on a malformed transition.
std::optional<uint64_t> first_transition_above(const MapNode& node, uint8_t byte) {
  for (uint64_t i = 0; i < node.ntrans; ++i) {
    const std::optional<MapTransition> t = node_transition(node, i);
    if (!t) return std::nullopt;
    if (t->input > byte) return i;
  }
  return node.ntrans;
}

void walk_seek(MapWalk& walk, KeyBound lower_bound) {
  const std::optional<MapNode> root = map_root(*walk.map);
  if (!root) return end_walk(walk);
  const PrefixState start = prefix_start(walk.prefix);
  const std::span<const uint8_t> k = lower_bound.key;

  if (lower_bound.kind == KeyBound::Kind::Unbounded || k.empty()) {
    if (lower_bound.kind != KeyBound::Kind::Excluded) {
      walk.pending_empty = root->is_final ? std::optional(root->final_output) : std::nullopt;
    }
    walk.frames.push_back({*root, 0, 0, start});
    return;
  }

  MapNode node = *root;
  uint64_t out = 0;
  PrefixState state = start;
  for (const uint8_t b : k) {
    const std::optional<uint64_t> i = find_input(node, b);
    if (!i) {
      const std::optional<uint64_t> next = first_transition_above(node, b);
      if (!next) return end_walk(walk);
      walk.frames.push_back({node, *next, out, state});
      return;
    }
    const std::optional<MapTransition> t = node_transition(node, *i);
    if (!t) return end_walk(walk);
    const std::optional<MapNode> target = map_node(*walk.map, t->target_addr);
    if (!target) return end_walk(walk);
    walk.key_buf.push_back(b);
    walk.frames.push_back({node, *i + 1, out, state});
    out += t->output;
    node = *target;
    state = prefix_accept(walk.prefix, state, b);
  }
  if (lower_bound.kind == KeyBound::Kind::Included) {
    // The first step takes k's last transition again and so yields k itself.
    walk.frames.back().next_trans -= 1;
    walk.key_buf.pop_back();
  } else {
    walk.frames.push_back({node, 0, out, state});
  }
}

std::optional<StreamItem> walk_next(MapWalk& walk) {
  if (const std::optional<uint64_t> empty = std::exchange(walk.pending_empty, std::nullopt)) {
    if (bound_exceeded_by(walk.upper_bound, {})) {
      end_walk(walk);
      return std::nullopt;
    }
    if (walk.prefix.empty()) return StreamItem{walk.key_buf, *empty};
  }
  while (!walk.frames.empty()) {
    StreamFrame& top = walk.frames.back();
    if (top.next_trans >= top.node.ntrans || top.aut_state.kind == PrefixState::Kind::Dead) {
      walk.frames.pop_back();
      // Every frame but the root's added one byte to the key.
      if (!walk.frames.empty()) walk.key_buf.pop_back();
      continue;
    }
    const std::optional<MapTransition> t = node_transition(top.node, top.next_trans);
    if (!t) break;
    const std::optional<MapNode> target = map_node(*walk.map, t->target_addr);
    if (!target) break;
    const uint64_t out = top.path_output + t->output;
    const PrefixState state = prefix_accept(walk.prefix, top.aut_state, t->input);
    top.next_trans += 1;
    walk.key_buf.push_back(t->input);
    walk.frames.push_back({*target, 0, out, state});
    // Every later key extends or follows this partial key, so passing the
    // bound here ends the stream.
    if (bound_exceeded_by(walk.upper_bound, walk.key_buf)) break;
    if (target->is_final && state.kind == PrefixState::Kind::Done) {
      return StreamItem{walk.key_buf, out + target->final_output};
    }
  }
  end_walk(walk);
  return std::nullopt;
}

MapWalk walk_new(const TransducerMap& map, std::span<const uint8_t> prefix, KeyBound upper_bound) {
  MapWalk walk;
  walk.map = &map;
  walk.prefix = prefix;
  walk.upper_bound = std::move(upper_bound);
  walk.key_buf.reserve(16);
  return walk;
}

}  // namespace

KeyStream key_stream_new(const TransducerMap& map, KeyBound lower_bound, KeyBound upper_bound) {
  KeyStream stream{walk_new(map, {}, std::move(upper_bound))};
  walk_seek(stream.walk, std::move(lower_bound));
  return stream;
}

PrefixStream prefix_stream_new(const TransducerMap& map, std::span<const uint8_t> prefix,
                               KeyBound lower_bound, KeyBound upper_bound) {
  PrefixStream stream{walk_new(map, prefix, std::move(upper_bound))};
  walk_seek(stream.walk, std::move(lower_bound));
  return stream;
}

KeyStream key_stream_from_request(StreamRequest request) {
  return key_stream_new(*request.map, std::move(request.lower_bound),
                        std::move(request.upper_bound));
}

PrefixStream prefix_stream_from_request(StreamRequest request) {
  return prefix_stream_new(*request.map, request.prefix, std::move(request.lower_bound),
                           std::move(request.upper_bound));
}

std::optional<StreamItem> key_stream_next(KeyStream& stream) {
  return walk_next(stream.walk);
}

std::optional<StreamItem> prefix_stream_next(PrefixStream& stream) {
  return walk_next(stream.walk);
}

}  // namespace vortelo

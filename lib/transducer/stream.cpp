#include "transducer/stream.h"

#include <utility>

namespace vortelo {

namespace {

// A malformed node or transition ends the walk for good.
void end_walk(MapWalk& walk) {
  walk.depth = 0;
  walk.leaf_yielded = false;
  walk.pending_empty.reset();
}

// The next frame slot. Slots are kept when frames are finished and written
// over when the walk goes deep again, so a step allocates and clears nothing.
inline StreamFrame& push_frame(MapWalk& walk) {
  if (walk.depth == walk.frames.size()) [[unlikely]]
    walk.frames.emplace_back();
  return walk.frames[walk.depth++];
}

// The number of the node's first transition whose input is above `byte`,
// or `ntrans` when there is none.
uint64_t first_transition_above(const MapNode& node, uint8_t byte) {
  for (uint64_t i = 0; i < node.ntrans; ++i) {
    if (transition_input(node, i) > byte) return i;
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
    push_frame(walk) = {*root, 0, 0, start};
    return;
  }

  MapNode node = *root;
  uint64_t out = 0;
  PrefixState state = start;
  for (const uint8_t b : k) {
    const std::optional<uint64_t> i = find_input(node, b);
    if (!i) {
      push_frame(walk) = {node, first_transition_above(node, b), out, state};
      return;
    }
    const std::optional<MapTransition> t = node_transition(node, *i);
    if (!t) return end_walk(walk);
    const std::optional<MapNode> target = map_node(*walk.map, t->target_addr);
    if (!target) return end_walk(walk);
    walk.key_buf.push_back(b);
    push_frame(walk) = {node, *i + 1, out, state};
    out += t->output;
    node = *target;
    state = prefix_accept(walk.prefix, state, b);
  }
  if (lower_bound.kind == KeyBound::Kind::Included) {
    // The first step takes k's last transition again and so yields k itself.
    walk.frames[walk.depth - 1].next_trans -= 1;
    walk.key_buf.pop_back();
  } else {
    push_frame(walk) = {node, 0, out, state};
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
  if (walk.leaf_yielded) {
    // The last item ended at the empty final node, which got no frame.
    walk.key_buf.pop_back();
    walk.leaf_yielded = false;
  }
  // On a map whose every node leads to a final node, the walk reaches the
  // next key within a bounded number of steps: at most one pop and one
  // descent per node on a path (node addresses fall strictly along a path, so
  // a path is shorter than the map), plus one skip per transition of the
  // frames still matching the prefix. A malformed map can hold a graph of
  // exponentially many paths that all end short of a key; past this budget
  // it is treated as the malformed map it is and the stream ends.
  uint64_t budget = 2 * walk.map->data.size() + 256 * (walk.prefix.size() + 2);
  while (walk.depth != 0) {
    if (budget-- == 0) [[unlikely]]
      break;
    StreamFrame& top = walk.frames[walk.depth - 1];
    if (top.next_trans >= top.node.ntrans || top.aut_state.kind == PrefixState::Kind::Dead) {
      // The frames it stands for are popped at once, each at the cost of one step.
      if (top.merged > budget) break;
      budget -= top.merged;
      --walk.depth;
      // Every frame but the root's added one byte to the key.
      walk.key_buf.resize(walk.depth == 0 ? 0 : walk.key_buf.size() - 1 - top.merged);
      continue;
    }
    PrefixState state = top.aut_state;
    if (state.kind != PrefixState::Kind::Done) {
      const uint8_t input = transition_input(top.node, top.next_trans);
      state = prefix_accept(walk.prefix, state, input);
      if (state.kind == PrefixState::Kind::Dead) {
        // A path that has left the prefix yields nothing below it: its frame
        // would be finished at once, so only the bound test on it remains.
        // A run of such paths is taken here, still at one step each.
        walk.key_buf.push_back(input);
        bool ended = false;
        for (;;) {
          top.next_trans += 1;
          ended = bound_exceeded_by(walk.upper_bound, walk.key_buf);
          if (ended || top.next_trans == top.node.ntrans) break;
          const uint8_t next = transition_input(top.node, top.next_trans);
          if (prefix_accept(walk.prefix, top.aut_state, next).kind != PrefixState::Kind::Dead)
            break;
          ended = budget-- == 0;
          if (ended) break;
          walk.key_buf.back() = next;
        }
        walk.key_buf.pop_back();
        if (ended) break;
        continue;
      }
    }
    const std::optional<MapTransition> t = node_transition(top.node, top.next_trans);
    if (!t) break;
    const uint64_t out = top.path_output + t->output;
    top.next_trans += 1;
    walk.key_buf.push_back(t->input);
    // Every later key extends or follows this partial key, so passing the
    // bound here ends the stream.
    if (bound_exceeded_by(walk.upper_bound, walk.key_buf)) break;
    if (t->target_addr == EMPTY_NODE_ADDR) {
      // The empty final node has no transitions: its frame would be finished
      // at once, so it gets none.
      if (state.kind == PrefixState::Kind::Done) {
        walk.leaf_yielded = true;
        return StreamItem{walk.key_buf, out};
      }
      walk.key_buf.pop_back();
      continue;
    }
    // A finished frame would only wait to be popped, so the child takes its
    // slot: most nodes have one transition, and each such frame is then
    // popped with the frame below it instead of on a round of its own.
    const bool finished = top.next_trans == top.node.ntrans;
    const uint64_t merged = finished ? top.merged + 1 : 0;
    StreamFrame& child = finished ? top : push_frame(walk);  // `top` may be gone from here on
    child.merged = merged;
    child.next_trans = 0;
    child.path_output = out;
    child.aut_state = state;
    if (!map_node_into(*walk.map, t->target_addr, child.node)) break;
    if (child.node.is_final && state.kind == PrefixState::Kind::Done) {
      return StreamItem{walk.key_buf, out + child.node.final_output};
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
  walk.frames.reserve(16);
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

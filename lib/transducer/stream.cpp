#include "transducer/stream.h"

#include <utility>

namespace vortelo {

namespace {

using Kind = PrefixState::Kind;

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

// A frame placed by positioning: its transitions below the lower bound are
// never taken, so it cannot tell whether its node leads to a key.
void push_positioned(MapWalk& walk, const MapNode& node, uint64_t next_trans, uint64_t out,
                     PrefixState state) {
  StreamFrame& frame = push_frame(walk);
  frame = {node, next_trans, out, state};
  frame.whole = false;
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
    if (!i) return push_positioned(walk, node, first_transition_above(node, b), out, state);
    const std::optional<MapTransition> t = node_transition(node, *i);
    if (!t) return end_walk(walk);
    const std::optional<MapNode> target = map_node(*walk.map, t->target_addr);
    if (!target) return end_walk(walk);
    walk.key_buf.push_back(b);
    push_positioned(walk, node, *i + 1, out, state);
    out += t->output;
    node = *target;
    state = prefix_accept(walk.prefix, state, b);
  }
  if (lower_bound.kind == KeyBound::Kind::Included) {
    // The first step takes k's last transition again and so yields k itself.
    walk.frames[walk.depth - 1].next_trans -= 1;
    walk.key_buf.pop_back();
  } else {
    push_positioned(walk, node, 0, out, state);
  }
}

// The empty key, which no transition spells, is settled before the walk:
// given, dropped (a prefix stream with a prefix), or past the upper bound,
// which ends the stream.
std::optional<StreamItem> take_pending_empty(MapWalk& walk) {
  const std::optional<uint64_t> empty = std::exchange(walk.pending_empty, std::nullopt);
  if (!empty) return std::nullopt;
  if (bound_exceeded_by(walk.upper_bound, {})) {
    end_walk(walk);
    return std::nullopt;
  }
  if (walk.prefix.empty()) return StreamItem{walk.key_buf, *empty};
  return std::nullopt;
}

// A frame whose node, walked from its first transition past the prefix, led
// to no key is a dead end: later paths into it are not taken.
inline bool is_dead_end(const StreamFrame& frame) {
  return frame.whole && !frame.reached_key && frame.aut_state.kind == Kind::Done;
}

// Pops the finished top frame and the frames whose slot it took, remembering
// those that were dead ends, and passes on to the frame below whether a key
// was reached.
void pop_frame(MapWalk& walk) {
  const StreamFrame& top = walk.frames[walk.depth - 1];
  bool reached = top.reached_key;
  if (is_dead_end(top)) walk.dead_ends.insert(top.node.start_addr);
  const size_t merged_from = walk.merged_frames.size() - top.merged;
  // Nearest first: a node leads to a key when it or anything above it did.
  for (size_t m = walk.merged_frames.size(); !reached && m-- > merged_from;) {
    const MergedFrame& frame = walk.merged_frames[m];
    reached = frame.reached_key();
    if (frame.whole() && !reached) walk.dead_ends.insert(frame.addr());
  }
  walk.merged_frames.resize(merged_from);
  // Every frame but the root's added one byte to the key.
  walk.key_buf.resize(walk.depth == 1 ? 0 : walk.key_buf.size() - 1 - top.merged);
  --walk.depth;
  if (walk.depth != 0 && reached) walk.frames[walk.depth - 1].reached_key = true;
}

// A path that has left the prefix yields nothing below it: only the bound
// test on its partial key remains. Takes the run of such paths from the top
// frame's next transition on; false when the upper bound ended the stream.
bool skip_paths_off_prefix(MapWalk& walk, StreamFrame& top) {
  if (walk.upper_bound.kind == KeyBound::Kind::Unbounded) {
    // With no bound to test, the run ends at the one path on the prefix's
    // next byte, found at once, or with the node's transitions.
    const std::optional<uint64_t> on = find_input(top.node, walk.prefix[top.aut_state.pos]);
    top.next_trans = on && *on > top.next_trans ? *on : top.node.ntrans;
    return true;
  }
  walk.key_buf.push_back(transition_input(top.node, top.next_trans));
  bool within = true;
  for (;;) {
    top.next_trans += 1;
    within = !bound_exceeded_by(walk.upper_bound, walk.key_buf);
    if (!within || top.next_trans == top.node.ntrans) break;
    const uint8_t next = transition_input(top.node, top.next_trans);
    if (prefix_accept(walk.prefix, top.aut_state, next).kind != Kind::Dead) break;
    walk.key_buf.back() = next;
  }
  walk.key_buf.pop_back();
  return within;
}

// The frame for the node a transition leads to. A finished frame would only
// wait to be popped, so the child takes its slot: most nodes have one
// transition, and each such frame is then popped with the frame below it
// instead of on a round of its own. `top` may be gone afterwards.
StreamFrame& push_child(MapWalk& walk, StreamFrame& top, uint64_t out, PrefixState state) {
  StreamFrame* child = &top;
  if (top.next_trans != top.node.ntrans) {
    child = &push_frame(walk);
    child->merged = 0;
  } else {
    walk.merged_frames.push_back(MergedFrame::of(
        top.node.start_addr, top.whole && top.aut_state.kind == Kind::Done, top.reached_key));
    top.merged += 1;
  }
  child->next_trans = 0;
  child->path_output = out;
  child->aut_state = state;
  child->whole = true;
  child->reached_key = false;
  return *child;
}

std::optional<StreamItem> walk_next(MapWalk& walk) {
  if (std::optional<StreamItem> empty = take_pending_empty(walk)) return empty;
  if (walk.leaf_yielded) {
    // The last item ended at the empty final node, which got no frame.
    walk.key_buf.pop_back();
    walk.leaf_yielded = false;
  }
  while (walk.depth != 0) {
    StreamFrame& top = walk.frames[walk.depth - 1];
    if (top.next_trans >= top.node.ntrans || top.aut_state.kind == Kind::Dead) {
      pop_frame(walk);
      continue;
    }
    PrefixState state = top.aut_state;
    if (state.kind != Kind::Done) {
      state = prefix_accept(walk.prefix, state, transition_input(top.node, top.next_trans));
      if (state.kind == Kind::Dead) {
        if (!skip_paths_off_prefix(walk, top)) break;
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
      if (state.kind == Kind::Done) {
        top.reached_key = true;
        walk.leaf_yielded = true;
        return StreamItem{walk.key_buf, out};
      }
      walk.key_buf.pop_back();
      continue;
    }
    if (!walk.dead_ends.empty() && walk.dead_ends.contains(t->target_addr)) {
      walk.key_buf.pop_back();
      continue;
    }
    StreamFrame& child = push_child(walk, top, out, state);
    if (!map_node_into(*walk.map, t->target_addr, child.node)) break;
    if (child.node.is_final && state.kind == Kind::Done) {
      child.reached_key = true;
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
  walk.merged_frames.reserve(16);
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

#include "transducer/stream.h"

#include <bit>
#include <cstring>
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

std::span<const uint8_t> walk_key(const MapWalk& walk) {
  return {walk.key_buf.data(), walk.key_len};
}

// Bytes are written by index into a buffer grown rarely, so a step does no
// vector bookkeeping.
inline void push_key_byte(MapWalk& walk, uint8_t byte) {
  if (walk.key_len == walk.key_buf.size()) [[unlikely]]
    walk.key_buf.resize(2 * walk.key_len + 16);
  walk.key_buf[walk.key_len++] = byte;
}

// The next frame slot. Slots are kept when frames are finished and written
// over when the walk goes deep again, so a step allocates and clears nothing.
inline StreamFrame& push_frame(MapWalk& walk) {
  if (walk.depth == walk.frames.size()) [[unlikely]]
    walk.frames.emplace_back();
  return walk.frames[walk.depth++];
}

// The words a kind's missing parts read: the outputs of width 0, and the
// delta 1 of a OneTransNext node, whose target is the node just below it.
alignas(8) constexpr uint8_t ZERO_WORD[8] = {};
alignas(8) constexpr uint8_t DELTA_ONE_WORD[8] = {0, 0, 0, 0, 0, 0, 0, 1};

// A word read as its top `width` bytes (0 to 8) keeps them when shifted
// right by this.
constexpr uint8_t shift_for(unsigned width) {
  return static_cast<uint8_t>((64 - 8 * width) & 63);
}

inline void set_target_width(StreamFrame& frame, unsigned width) {
  frame.target_width = static_cast<uint8_t>(width);
  frame.target_shift = shift_for(width);
}

inline void set_output_width(StreamFrame& frame, unsigned width) {
  frame.output_width = static_cast<uint8_t>(width);
  frame.output_shift = shift_for(width);
}

struct FrameNode {
  bool ok = false;  // false: the node is malformed
  bool is_final = false;
  uint64_t final_output = 0;
};

// Decodes the node whose state byte is at `addr` into the frame's node
// fields, with the tests of decode_node_into, so that the same nodes count as
// malformed; each kind's parts are placed once here, for every transition
// read later.
inline FrameNode decode_frame(uint64_t version, std::span<const uint8_t> data, uint64_t addr,
                              StreamFrame& frame) {
  using namespace node_detail;
  frame.addr = addr;
  frame.indexed = false;
  if (addr == EMPTY_NODE_ADDR) {
    frame.end_addr = 0;
    frame.ntrans = 0;
    return {true, true, 0};
  }
  if (addr >= data.size()) return {};
  const uint8_t* const at = data.data();
  const uint8_t s = at[addr];
  const uint8_t code = input_code(s);
  if ((s >> 6) >= 2) {
    const uint64_t il = has_stored_input(s);
    frame.ntrans = 1;
    frame.inputs = code != 0 ? &common_input_table[code] : at + addr - 1;
    if ((s >> 6) == 3) {
      // OneTransNext: no output, and the target is the node just below.
      if (addr < il) return {};
      frame.end_addr = addr - il;
      frame.targets = DELTA_ONE_WORD + 8;
      set_target_width(frame, 1);
      frame.outputs = ZERO_WORD + 8;
      set_output_width(frame, 0);
    } else {
      const std::optional<OneTransLayout> parts = one_trans_layout(at, addr, il);
      if (!parts) return {};
      const uint64_t end = parts->end;
      const unsigned t = parts->t;
      const unsigned o = parts->o;
      frame.end_addr = end;
      frame.targets = at + end + o + t;
      set_target_width(frame, t);
      frame.outputs = o == 0 ? ZERO_WORD + 8 : at + end + o;
      set_output_width(frame, o);
    }
    frame.near_start = frame.end_addr < 8 || std::endian::native != std::endian::little;
    return {true, false, 0};
  }

  const std::optional<AnyTransLayout> layout = any_trans_layout(version, at, addr);
  if (!layout) return {};
  const uint64_t n = layout->ntrans;
  const unsigned t = layout->t;
  const unsigned o = layout->o;
  const uint64_t end = layout->end;
  const uint64_t top = layout->top;
  const bool is_final = layout->is_final;
  const uint64_t index = layout->index;
  frame.end_addr = end;
  frame.ntrans = static_cast<uint32_t>(n);
  frame.near_start = end < 8 || std::endian::native != std::endian::little;
  frame.indexed = index != 0;
  if (n != 0) {
    frame.inputs = at + top - 1;
    frame.targets = at + top - n;
    set_target_width(frame, t);
    frame.outputs = o == 0 ? ZERO_WORD + 8 : at + top - n - n * t;
    set_output_width(frame, o);
  }
  return {true, is_final, is_final ? read_uint(data.first(addr + 1), end, o) : 0};
}

// The `width`-byte integer whose top byte is just below `top`: one load of
// the word that ends there, its lower bytes shifted out.
inline uint64_t frame_uint(const StreamFrame& frame, const uint8_t* top, unsigned width,
                           unsigned shift) {
  if (frame.near_start) [[unlikely]]
    return unpack_uint({top - width, width}, width);
  uint64_t word;
  std::memcpy(&word, top - 8, 8);
  return word >> shift;
}

inline uint8_t frame_input(const StreamFrame& frame, uint64_t i) {
  return *(frame.inputs - i);
}

// The one transition of the node at `addr`, read with the tests that
// decode_frame and frame_target make of it. `NotOne` for a node of the other
// kinds.
struct OneStep {
  enum class Kind : uint8_t { Step, NotOne, Malformed };
  Kind kind = Kind::Malformed;
  uint8_t input = 0;
  uint64_t target = 0;
  uint64_t output = 0;
};

inline OneStep one_transition_at(std::span<const uint8_t> data, uint64_t addr) {
  using namespace node_detail;
  if (addr >= data.size()) return {};
  const uint8_t* const at = data.data();
  const uint8_t s = at[addr];
  if ((s >> 6) < 2) return {OneStep::Kind::NotOne};
  const uint8_t code = input_code(s);
  const uint64_t il = has_stored_input(s);
  uint64_t end = 0;
  uint64_t delta = 1;  // OneTransNext: the node just below
  uint64_t output = 0;
  if ((s >> 6) == 3) {
    if (addr < il) return {};
    end = addr - il;
  } else {
    const std::optional<OneTransLayout> parts = one_trans_layout(at, addr, il);
    if (!parts) return {};
    const unsigned t = parts->t;
    const unsigned o = parts->o;
    end = parts->end;
    if (end < 8 || std::endian::native != std::endian::little) [[unlikely]] {
      const std::span<const uint8_t> node = data.first(addr + 1);
      delta = read_uint(node, end + o, t);
      output = read_uint(node, end, o);
    } else {
      // Each the word that ends at the integer's top; an output of width 0
      // is selected away rather than branched around.
      uint64_t word;
      std::memcpy(&word, at + end + o + t - 8, 8);
      delta = word >> shift_for(t);
      std::memcpy(&word, at + end + o - 8, 8);
      output = o == 0 ? 0 : word >> shift_for(o);
    }
  }
  const std::optional<uint64_t> target = target_of(delta, end);
  if (!target) return {};
  const uint8_t input = code != 0 ? common_input_table[code] : at[addr - 1];
  return {OneStep::Kind::Step, input, *target, output};
}

// Absent when the target delta reaches below address 0.
inline std::optional<uint64_t> frame_target(const StreamFrame& frame, uint64_t i) {
  const uint64_t delta = frame_uint(frame, frame.targets - i * frame.target_width,
                                    frame.target_width, frame.target_shift);
  return node_detail::target_of(delta, frame.end_addr);
}

inline uint64_t frame_output(const StreamFrame& frame, uint64_t i) {
  return frame_uint(frame, frame.outputs - i * frame.output_width, frame.output_width,
                    frame.output_shift);
}

// As find_input on the frame's node: through the index, or a scan of the
// inputs from the lowest address up.
std::optional<uint64_t> frame_find_input(const StreamFrame& frame, uint8_t byte) {
  const uint64_t n = frame.ntrans;
  if (frame.indexed) {
    const uint64_t x = frame.inputs[1 + uint64_t{byte}];
    if (x < n) return x;
    return std::nullopt;
  }
  if (n == 0) return std::nullopt;
  const std::optional<uint64_t> j = node_detail::lowest_match(frame.inputs - (n - 1), n, byte);
  if (!j) return std::nullopt;
  return n - 1 - *j;
}

// A frame placed straight on `node` (the root, or by positioning), in a slot
// of its own. False when the node is malformed, which decoding it already
// ruled out.
bool push_placed(MapWalk& walk, const MapNode& node, uint64_t next_trans, uint64_t out,
                 PrefixState state, bool whole) {
  StreamFrame& frame = push_frame(walk);
  if (!decode_frame(walk.map->version, walk.map->data, node.start_addr, frame).ok) return false;
  frame.next_trans = static_cast<uint32_t>(next_trans);
  frame.path_output = out;
  frame.aut_state = state;
  frame.keys_before = walk.keys_given;
  frame.merged = 0;
  frame.merged_since_key = 0;
  frame.whole = whole;
  return true;
}

// A frame placed by positioning: its transitions below the lower bound are
// never taken, so it cannot tell whether its node leads to a key.
bool push_positioned(MapWalk& walk, const MapNode& node, uint64_t next_trans, uint64_t out,
                     PrefixState state) {
  return push_placed(walk, node, next_trans, out, state, false);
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
    if (!push_placed(walk, *root, 0, 0, start, true)) end_walk(walk);
    return;
  }

  MapNode node = *root;
  uint64_t out = 0;
  PrefixState state = start;
  for (const uint8_t b : k) {
    const std::optional<uint64_t> i = find_input(node, b);
    if (!i) {
      if (!push_positioned(walk, node, first_transition_above(node, b), out, state)) end_walk(walk);
      return;
    }
    const std::optional<MapTransition> t = node_transition(node, *i);
    if (!t) return end_walk(walk);
    const std::optional<MapNode> target = map_node(*walk.map, t->target_addr);
    if (!target) return end_walk(walk);
    push_key_byte(walk, b);
    if (!push_positioned(walk, node, *i + 1, out, state)) return end_walk(walk);
    out += t->output;
    node = *target;
    state = prefix_accept(walk.prefix, state, b);
  }
  if (lower_bound.kind == KeyBound::Kind::Included) {
    // The first step takes k's last transition again and so yields k itself.
    walk.frames[walk.depth - 1].next_trans -= 1;
    walk.key_len -= 1;
  } else if (!push_positioned(walk, node, 0, out, state)) {
    end_walk(walk);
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
  if (walk.prefix.empty()) return StreamItem{walk_key(walk), *empty};
  return std::nullopt;
}

// The top frame led to no key: remembers its node and those of the frames
// whose slot it took since the last key as dead ends, when walked whole past
// the prefix. Those frames are gone, so their nodes are found again along the
// path: a slot's first node is the target of the frame below (the root's for
// the bottom slot), and each next one the target of its last transition.
// Nodes are decoded again only for frames that gave no key: in a map that a
// writer made, those lie on the path to a prefix with no keys left, a few
// per stream.
[[gnu::noinline]] void remember_dead_ends(MapWalk& walk) {
  const StreamFrame& top = walk.frames[walk.depth - 1];
  const uint64_t prefix_len = walk.prefix.size();
  if ((top.merged != 0 || top.whole) && top.aut_state.kind == Kind::Done) {
    walk.dead_ends.insert(top.addr);
  }
  if (top.merged_since_key == 0) return;
  std::optional<uint64_t> addr = walk.map->root_addr;
  if (walk.depth > 1) {
    const StreamFrame& below = walk.frames[walk.depth - 2];
    addr = frame_target(below, below.next_trans - 1);
  }
  const uint64_t k = top.merged;
  for (uint64_t j = 1; j <= k && addr; ++j) {
    // The j-th node of the slot; its key is `k - j + 1` bytes shorter than the top's.
    const bool whole = j != 1 || top.whole;
    const bool done = walk.key_len - (k - j + 1) >= prefix_len;
    if (j + top.merged_since_key > k && whole && done) walk.dead_ends.insert(*addr);
    const std::optional<MapNode> node = map_node(*walk.map, *addr);
    if (!node || node->ntrans == 0) return;
    addr = transition_target(*node, node->ntrans - 1);
  }
}

// A path that has left the prefix yields nothing below it: only the bound
// test on its partial key remains. Takes the run of such paths from the top
// frame's next transition on; false when the upper bound ended the stream.
[[gnu::noinline]] bool skip_paths_off_prefix(MapWalk& walk, StreamFrame& top) {
  if (walk.upper_bound.kind == KeyBound::Kind::Unbounded) {
    // With no bound to test, the run ends at the one path on the prefix's
    // next byte, found at once, or with the node's transitions.
    const std::optional<uint64_t> on = frame_find_input(top, walk.prefix[top.aut_state.pos]);
    top.next_trans = static_cast<uint32_t>(on && *on > top.next_trans ? *on : top.ntrans);
    return true;
  }
  push_key_byte(walk, frame_input(top, top.next_trans));
  bool within = true;
  for (;;) {
    top.next_trans += 1;
    within = !bound_exceeded_by(walk.upper_bound, walk_key(walk));
    if (!within || top.next_trans == top.ntrans) break;
    const uint8_t next = frame_input(top, top.next_trans);
    if (prefix_accept(walk.prefix, top.aut_state, next).kind != Kind::Dead) break;
    walk.key_buf[walk.key_len - 1] = next;
  }
  walk.key_len -= 1;
  return within;
}

// Rare tests, kept out of the step so that its loop stays small.
[[gnu::noinline]] bool past_upper_bound(const MapWalk& walk, const uint8_t* key, size_t len) {
  return bound_exceeded_by(walk.upper_bound, {key, len});
}

[[gnu::noinline]] bool known_dead_end(const MapWalk& walk, uint64_t addr) {
  return walk.dead_ends.contains(addr);
}

[[gnu::noinline]] uint8_t* grow_key(MapWalk& walk) {
  walk.key_buf.resize(2 * walk.key_buf.size() + 16);
  return walk.key_buf.data();
}

[[gnu::noinline]] StreamFrame* grow_frames(MapWalk& walk) {
  walk.frames.resize(2 * walk.frames.size());
  return walk.frames.data();
}

// The step runs on locals, written back to the walk before it returns or
// calls out: key bytes are stored through a byte pointer, which may alias
// the walk's fields, so the fields themselves would be read again after
// every byte.
[[gnu::always_inline]] inline std::optional<StreamItem> walk_next(MapWalk& walk) {
  if (std::optional<StreamItem> empty = take_pending_empty(walk)) return empty;
  // When the last item ended at the empty final node, which got no frame,
  // its byte goes first.
  walk.key_len -= walk.leaf_yielded ? 1 : 0;
  walk.leaf_yielded = false;
  if (walk.depth == 0) return std::nullopt;
  StreamFrame* frames = walk.frames.data();
  size_t depth = walk.depth;
  size_t frame_room = walk.frames.size();
  StreamFrame* top = frames + depth - 1;
  uint8_t* key = walk.key_buf.data();
  size_t key_len = walk.key_len;
  size_t key_room = walk.key_buf.size();
  uint64_t keys_given = walk.keys_given;
  // No upper bound to test and no dead end known: the common case, tested
  // once per transition.
  bool plain = walk.upper_bound.kind == KeyBound::Kind::Unbounded && walk.dead_ends.empty();
  const auto save = [&] {
    walk.depth = depth;
    walk.key_len = key_len;
    walk.keys_given = keys_given;
  };
  const auto give = [&](uint64_t value) {
    keys_given += 1;
    save();
    return StreamItem{{key, key_len}, value};
  };

  for (;;) {
    if (top->next_trans >= top->ntrans || top->aut_state.kind == Kind::Dead) {
      // Finished: popped with the frames whose slot it took. When no key was
      // given since it was pushed, they may have been dead ends.
      if (top->keys_before == keys_given) {
        save();
        remember_dead_ends(walk);
        plain = plain && walk.dead_ends.empty();
      }
      // Every frame but the root's added one byte to the key.
      key_len = depth == 1 ? 0 : key_len - 1 - top->merged;
      if (--depth == 0) break;
      --top;
      continue;
    }
    const uint32_t i = top->next_trans;
    const uint8_t input = frame_input(*top, i);
    PrefixState state = top->aut_state;
    if (state.kind != Kind::Done) {
      state = prefix_accept(walk.prefix, state, input);
      if (state.kind == Kind::Dead) {
        save();
        const bool within = skip_paths_off_prefix(walk, *top);
        key = walk.key_buf.data();
        key_room = walk.key_buf.size();
        if (!within) break;
        continue;
      }
    }
    const std::optional<uint64_t> target = frame_target(*top, i);
    if (!target) break;
    const uint64_t out = top->path_output + frame_output(*top, i);
    const bool last = i + 1 == top->ntrans;
    top->next_trans = i + 1;
    if (key_len == key_room) [[unlikely]] {
      key = grow_key(walk);
      key_room = walk.key_buf.size();
    }
    key[key_len++] = input;
    // Every later key extends or follows this partial key, so passing the
    // bound here ends the stream.
    if (!plain && past_upper_bound(walk, key, key_len)) break;
    if (*target == EMPTY_NODE_ADDR) {
      // The empty final node has no transitions: its frame would be finished
      // at once, so it gets none.
      if (state.kind == Kind::Done) {
        walk.leaf_yielded = true;
        return give(out);
      }
      key_len -= 1;
      continue;
    }
    if (!plain && known_dead_end(walk, *target)) {
      key_len -= 1;
      continue;
    }
    if (depth == frame_room) [[unlikely]] {
      frames = grow_frames(walk);
      frame_room = walk.frames.size();
      top = frames + depth - 1;
    }
    // A finished frame would only wait to be popped, so the child takes its
    // slot: most nodes have one transition, and each such frame is then
    // popped with the frame below it instead of on a round of its own.
    // Chosen without a branch, as whether a transition is its node's last
    // follows the data and is hard to predict.
    const uint32_t merged = last ? top->merged + 1 : 0;
    const uint32_t merged_since_key =
        last && top->keys_before == keys_given ? top->merged_since_key + 1 : 0;
    const bool whole = !last || top->whole;
    top += last ? 0 : 1;
    depth += last ? 0 : 1;
    top->merged = merged;
    top->merged_since_key = merged_since_key;
    top->whole = whole;
    uint64_t addr = *target;
    uint64_t value = out;
    if (state.kind == Kind::Done && plain) {
      // Past the prefix, with no bound and no dead end to test, a run of
      // one-transition nodes is followed here without a frame for each:
      // none is final, and each would take its slot over at once.
      OneStep step;
      for (;;) {
        step = one_transition_at(walk.map->data, addr);
        if (step.kind != OneStep::Kind::Step) break;
        value += step.output;
        if (key_len == key_room) [[unlikely]] {
          key = grow_key(walk);
          key_room = walk.key_buf.size();
        }
        key[key_len++] = step.input;
        if (step.target == EMPTY_NODE_ADDR) {
          // The slot is left as the finished frame of the run's last node.
          top->addr = addr;
          top->ntrans = 1;
          top->next_trans = 1;
          top->aut_state = state;
          top->keys_before = keys_given;
          walk.leaf_yielded = true;
          return give(value);
        }
        // No key is given within a run.
        top->merged_since_key += 1;
        top->merged += 1;
        addr = step.target;
      }
      if (step.kind == OneStep::Kind::Malformed) break;
    }
    const FrameNode node = decode_frame(walk.map->version, walk.map->data, addr, *top);
    if (!node.ok) break;
    top->next_trans = 0;
    top->path_output = value;
    top->aut_state = state;
    top->keys_before = keys_given;
    if (node.is_final && state.kind == Kind::Done) return give(value + node.final_output);
  }
  end_walk(walk);
  return std::nullopt;
}

MapWalk walk_new(const TransducerMap& map, std::span<const uint8_t> prefix, KeyBound upper_bound) {
  MapWalk walk;
  walk.map = &map;
  walk.prefix = prefix;
  walk.upper_bound = std::move(upper_bound);
  walk.key_buf.resize(16);
  walk.frames.resize(16);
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

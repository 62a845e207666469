#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "transducer/key_bound.h"
#include "transducer/map.h"
#include "transducer/node.h"
#include "transducer/prefix_automaton.h"

namespace vortelo {

// What a stream walks: the map (borrowed), the two bounds and, for a prefix
// stream, the prefix (borrowed; empty means every key).
struct StreamRequest {
  const TransducerMap* map = nullptr;
  KeyBound lower_bound;
  KeyBound upper_bound;
  std::span<const uint8_t> prefix;
};

// One key with its value. The key is lent: it views the stream's own buffer
// and stays valid only until the next call on the stream.
struct StreamItem {
  std::span<const uint8_t> key;
  uint64_t value = 0;
};

// One node on the walk's path, with the next transition to take.
struct StreamFrame {
  MapNode node;
  uint64_t next_trans = 0;
  uint64_t path_output = 0;
  PrefixState aut_state;
  // How many finished frames on the path to this node it took the place of:
  // each still holds one key byte, popped together with this frame.
  uint64_t merged = 0;
  // Every transition of the node is taken, from the first: once popped, the
  // frame tells whether the node leads to a key at all.
  bool whole = true;
  // A key ended at this node or below it.
  bool reached_key = false;
};

// A finished frame whose slot a child took, kept so that the frame's node can
// still be remembered as a dead end when the child turns out to be one. One
// word, as a walk keeps one for most nodes it passes: the node's address
// above two flags.
struct MergedFrame {
  uint64_t bits = 0;

  // `whole`: as StreamFrame::whole, and the node was past the prefix.
  // `reached_key`: a key ended at or below the node before the child.
  static MergedFrame of(uint64_t addr, bool whole, bool reached_key) {
    return {addr << 2 | uint64_t{whole} << 1 | uint64_t{reached_key}};
  }
  uint64_t addr() const { return bits >> 2; }
  bool whole() const { return (bits & 2) != 0; }
  bool reached_key() const { return (bits & 1) != 0; }
};

// The depth-first walk both streams share: `frames[0, depth)` is the path
// from the root; a depth of 0 means ended.
struct MapWalk {
  const TransducerMap* map = nullptr;
  std::span<const uint8_t> prefix;
  KeyBound upper_bound;
  std::optional<uint64_t> pending_empty;
  std::vector<uint8_t> key_buf;
  std::vector<StreamFrame> frames;  // slots beyond `depth` are spare
  size_t depth = 0;
  bool leaf_yielded = false;               // the last key ended at the empty final node
  std::vector<MergedFrame> merged_frames;  // of the frames on the path, bottom first
  // Nodes found to lead to no key, which the walk never enters again: a map
  // can hold exponentially many paths into such a region. Well-formed maps
  // that a writer made have none, so this stays empty and costs nothing.
  std::unordered_set<uint64_t> dead_ends;
};

// Every key of a map in ascending byte order, within its bounds.
struct KeyStream {
  MapWalk walk;
};

// The keys that begin with a prefix, in ascending byte order, within bounds.
struct PrefixStream {
  MapWalk walk;
};

KeyStream key_stream_new(const TransducerMap& map, KeyBound lower_bound, KeyBound upper_bound);
PrefixStream prefix_stream_new(const TransducerMap& map, std::span<const uint8_t> prefix,
                               KeyBound lower_bound, KeyBound upper_bound);
// The request's prefix is ignored.
KeyStream key_stream_from_request(StreamRequest request);
PrefixStream prefix_stream_from_request(StreamRequest request);

// The next key with its value, or none once the stream has ended (and at
// every later call).
std::optional<StreamItem> key_stream_next(KeyStream& stream);
std::optional<StreamItem> prefix_stream_next(PrefixStream& stream);

// The names the dictionary's callers use, each the step above it: the item
// passes through unchanged.
inline std::optional<StreamItem> key_stream_next_pair(KeyStream& s) {
  return key_stream_next(s);
}
inline std::optional<StreamItem> key_stream_next_item(KeyStream& s) {
  return key_stream_next_pair(s);
}
inline std::optional<StreamItem> prefix_stream_next_pair(PrefixStream& s) {
  return prefix_stream_next(s);
}
inline std::optional<StreamItem> prefix_stream_next_item(PrefixStream& s) {
  return prefix_stream_next_pair(s);
}

}  // namespace vortelo

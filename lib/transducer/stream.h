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

// One node on the walk's path, with the next transition to take. The node's
// kind is settled once, when the frame is made: reading transition i is then
// the same three reads for every kind, the input at `inputs[-i]` and the
// target delta and output as the integers that end at `targets - i * t` and
// `outputs - i * o` (kinds that store no delta or output point at constant
// words instead).
struct StreamFrame {
  const uint8_t* inputs = nullptr;
  const uint8_t* targets = nullptr;
  const uint8_t* outputs = nullptr;
  uint64_t end_addr = 0;  // target deltas are taken from it
  uint64_t addr = 0;      // the state byte's
  uint64_t path_output = 0;
  // Keys given before the frame was pushed: when none were given by the time
  // it is popped, its node led to no key.
  uint64_t keys_before = 0;
  uint32_t next_trans = 0;
  uint32_t ntrans = 0;
  // How many finished frames on the path to this node it took the place of:
  // each still holds one key byte, popped together with this frame.
  uint32_t merged = 0;
  // Of those, the nearest ones pushed after the last key given before this
  // frame: the ones that are dead ends when this frame is one.
  uint32_t merged_since_key = 0;
  uint8_t target_width = 0;
  uint8_t output_width = 0;
  uint8_t target_shift = 0;  // the read word is shifted right by these
  uint8_t output_shift = 0;
  PrefixState aut_state;
  bool indexed = false;  // the 256-byte input index lies at `inputs + 1`
  // The node's lowest byte is within a word of the map's start, so its
  // integers are read byte by byte rather than as one word each.
  bool near_start = false;
  // Every transition of the slot's first node is taken, from the first: a
  // frame that positioning placed takes only those past the lower bound, so
  // it cannot tell whether its node leads to a key. Frames that took a slot
  // over are always whole.
  bool whole = true;
};

// The depth-first walk both streams share: `frames[0, depth)` is the path
// from the root, `key_buf[0, key_len)` its key; a depth of 0 means ended.
struct MapWalk {
  const TransducerMap* map = nullptr;
  std::span<const uint8_t> prefix;
  KeyBound upper_bound;
  std::optional<uint64_t> pending_empty;
  std::vector<uint8_t> key_buf;  // bytes beyond `key_len` are spare
  size_t key_len = 0;
  std::vector<StreamFrame> frames;  // slots beyond `depth` are spare
  size_t depth = 0;
  uint64_t keys_given = 0;
  bool leaf_yielded = false;  // the last key ended at the empty final node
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

#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "transducer/bytes.h"
#include "transducer/map.h"

namespace vortelo {

enum class NodeKind : uint8_t { OneTransNext, OneTrans, AnyTrans, EmptyFinal };

// Nodes above this many transitions carry a 256-byte input index (version 2 on).
inline constexpr uint64_t INDEX_THRESHOLD = 32;

// Input bytes of the one-transition kinds' codes 1 to 63 (entry 0 is unused:
// code 0 means the input byte is stored).
inline constexpr std::array<uint8_t, 64> common_input_table = [] {
  constexpr char INPUTS[] = "te/oasripcnw.hlm-du012g=:bf3y5&_4v9678k%?xCDASFIBEjPTzRNM+LOqHG";
  std::array<uint8_t, 64> table{};
  for (size_t c = 1; c < table.size(); ++c) table[c] = static_cast<uint8_t>(INPUTS[c - 1]);
  return table;
}();

// A decoded node: a small value viewing the map bytes, made afresh at each step.
struct MapNode {
  std::span<const uint8_t> data;  // map bytes from address 0 up to the state byte
  uint64_t version = 0;
  uint64_t start_addr = 0;  // address of the state byte; 0 for EmptyFinal
  uint64_t end_addr = 0;    // address of the lowest byte; deltas are taken from it
  uint64_t ntrans = 0;
  uint64_t final_output = 0;
  NodeKind kind = NodeKind::EmptyFinal;
  uint8_t state_byte = 0;
  uint8_t sizes_byte = 0;
  bool is_final = true;
  // AnyTrans: the address just above the input bytes, kept so that reading a
  // transition does not work it out again.
  uint64_t inputs_top = 0;
};

struct MapTransition {
  uint8_t input = 0;
  uint64_t output = 0;
  uint64_t target_addr = 0;  // 0 is the empty final node
};

// Parts of the node layout, for the decoding below.
namespace node_detail {

inline constexpr uint64_t INDEX_SIZE = 256;

inline unsigned target_width(uint8_t sizes_byte) {
  return sizes_byte >> 4;
}
inline unsigned output_width(uint8_t sizes_byte) {
  return sizes_byte & 0x0F;
}
inline uint8_t input_code(uint8_t state_byte) {
  return state_byte & 0x3F;
}
// 1 when a one-transition node stores its input byte below the state byte.
inline uint64_t has_stored_input(uint8_t state_byte) {
  return input_code(state_byte) == 0 ? 1 : 0;
}
// 1 when an AnyTrans node stores its transition count below the state byte.
inline uint64_t has_stored_count(uint8_t state_byte) {
  return input_code(state_byte) == 0 ? 1 : 0;
}

inline uint64_t index_size(const MapNode& node) {
  return node.version >= 2 && node.ntrans > INDEX_THRESHOLD ? INDEX_SIZE : 0;
}

// The input byte of a one-transition node: its common code, or the stored byte.
inline uint8_t one_input(const MapNode& node) {
  const uint8_t code = input_code(node.state_byte);
  return code != 0 ? common_input_table[code] : node.data[node.start_addr - 1];
}

// Address just above the input bytes of an AnyTrans node.
inline uint64_t any_trans_base(const MapNode& node) {
  return node.inputs_top;
}

// The `width`-byte (0 to 8) integer at `addr` of a decoded node. Where the
// node has eight bytes up to the integer's end, one load takes them and the
// bytes below the integer are shifted out: cheaper than a byte loop whose
// length changes from node to node.
inline uint64_t read_uint(std::span<const uint8_t> data, uint64_t addr, unsigned width) {
  if constexpr (std::endian::native == std::endian::little) {
    if (addr + width >= 8) {
      uint64_t word;
      std::memcpy(&word, data.data() + addr + width - 8, 8);
      // Width 0 (no output, a common case) is masked to 0 rather than
      // branched on: which nodes have outputs is not predictable.
      return word >> ((64 - 8 * width) & 63) & (0 - uint64_t{width != 0});
    }
  }
  if (width == 0) return 0;
  return unpack_uint(data.subspan(addr), width);
}

inline uint64_t read_uint(const MapNode& node, uint64_t addr, unsigned width) {
  return read_uint(node.data, addr, width);
}

// The distance from `bytes` of the first of its `n` bytes (at most 32: nodes
// of more have an index) equal to `byte`. A plain loop: nodes have few
// inputs, too few for a library search to pay for its setting up.
inline std::optional<uint64_t> lowest_match(const uint8_t* bytes, uint64_t n, uint8_t byte) {
  for (uint64_t j = 0; j < n; ++j) {
    if (bytes[j] == byte) return j;
  }
  return std::nullopt;
}

// `lowest_match` over the `n` bytes just below `top`, of which `room` bytes
// below may be read. Where the 32 bytes below `top` can be read, one
// comparison of them all takes the place of the loop, whose length and exit
// change from node to node and so are mispredicted; the bytes below the `n`
// are shifted off, so that no count of inputs takes a path of its own.
inline std::optional<uint64_t> lowest_match_below(const uint8_t* top, uint64_t room, uint64_t n,
                                                  uint8_t byte) {
#if defined(__SSE2__)
  if (n <= 32 && room >= 32) {
    const __m128i needle = _mm_set1_epi8(static_cast<char>(byte));
    const auto matches = [&](const uint8_t* from) {
      return static_cast<uint32_t>(_mm_movemask_epi8(
          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), needle)));
    };
    // Bit k stands for the byte at top - 32 + k.
    const uint64_t all = uint64_t{matches(top - 16)} << 16 | matches(top - 32);
    const uint64_t mask = all >> (32 - n);
    if (mask == 0) return std::nullopt;
    return static_cast<uint64_t>(std::countr_zero(mask));
  }
#endif
  return lowest_match(top - n, n, byte);
}

// The target for a stored delta: 0 stays 0 (the empty final node).
inline std::optional<uint64_t> target_of(uint64_t delta, uint64_t end_addr) {
  if (delta == 0) return EMPTY_NODE_ADDR;
  if (delta > end_addr) return std::nullopt;
  return end_addr - delta;
}

// The parts of a OneTrans node below its state byte at `addr` (`il` is
// `has_stored_input`), with the tests every reader of the node makes;
// absent when they fail.
struct OneTransLayout {
  uint64_t end = 0;  // the lowest byte's address
  uint8_t sizes = 0;
  unsigned t = 0;
  unsigned o = 0;
};

inline std::optional<OneTransLayout> one_trans_layout(const uint8_t* at, uint64_t addr,
                                                      uint64_t il) {
  if (addr < 1 + il) return std::nullopt;
  const uint8_t sizes = at[addr - 1 - il];
  const unsigned t = target_width(sizes);
  const unsigned o = output_width(sizes);
  if (t < 1 || t > 8 || o > 8 || addr - 1 - il < t + o) return std::nullopt;
  return OneTransLayout{addr - 1 - il - t - o, sizes, t, o};
}

// The parts of an AnyTrans node below its state byte at `addr`, with the
// tests every reader of the node makes; absent when they fail.
struct AnyTransLayout {
  uint64_t ntrans = 0;
  uint8_t sizes = 0;
  unsigned t = 0;
  unsigned o = 0;
  bool is_final = false;
  uint64_t index = 0;  // the input index's size: 0 or INDEX_SIZE
  uint64_t end = 0;    // the lowest byte's address
  uint64_t top = 0;    // just above the input bytes
};

inline std::optional<AnyTransLayout> any_trans_layout(uint64_t version, const uint8_t* at,
                                                      uint64_t addr) {
  const uint8_t s = at[addr];
  const uint64_t l = has_stored_count(s);
  if (addr < 1 + l) return std::nullopt;
  const uint64_t n = l == 1 ? (at[addr - 1] == 1 ? 256 : at[addr - 1]) : input_code(s);
  const uint8_t sizes = at[addr - 1 - l];
  const unsigned t = target_width(sizes);
  const unsigned o = output_width(sizes);
  if (o > 8 || (n > 0 && (t < 1 || t > 8))) return std::nullopt;
  const bool is_final = (s & 0x40) != 0;
  const uint64_t index = version >= 2 && n > INDEX_THRESHOLD ? INDEX_SIZE : 0;
  const uint64_t below = index + n * (1 + t + o) + (is_final ? uint64_t{o} : 0);
  if (addr - 1 - l < below) return std::nullopt;
  return AnyTransLayout{
      n, sizes, t, o, is_final, index, addr - 1 - l - below, addr - 1 - l - index};
}

}  // namespace node_detail

// Decoding is inline: every step of every lookup and stream runs it.

// Decodes the node whose state byte is at `addr` into `node` (every field
// is set on success). False when the node is malformed: its bytes would not
// lie inside `data`, or a width is out of range. Decoding in place lets a stream decode
// straight into its frame.
inline bool decode_node_into(uint64_t version, uint64_t addr, std::span<const uint8_t> data,
                             MapNode& node) {
  using namespace node_detail;
  if (addr == EMPTY_NODE_ADDR) {
    node = MapNode{};
    node.version = version;
    return true;
  }
  if (addr >= data.size()) return false;

  // From here on every size test keeps the node's bytes within [0, addr], so
  // later reads of its parts need no test of their own. Each kind sets the
  // fields left, field by field: a whole-struct reset compiles to a slow
  // block fill, and this runs at every step of a walk.
  node.data = data.first(addr + 1);
  node.version = version;
  node.start_addr = addr;
  node.state_byte = data[addr];
  node.is_final = false;
  node.final_output = 0;
  node.inputs_top = 0;
  const uint8_t s = node.state_byte;

  if ((s >> 6) == 3) {
    node.kind = NodeKind::OneTransNext;
    node.ntrans = 1;
    node.sizes_byte = 0;
    const uint64_t il = has_stored_input(s);
    if (addr < il) return false;
    node.end_addr = addr - il;
    return true;
  }

  if ((s >> 6) == 2) {
    node.kind = NodeKind::OneTrans;
    node.ntrans = 1;
    const std::optional<OneTransLayout> layout =
        one_trans_layout(data.data(), addr, has_stored_input(s));
    if (!layout) return false;
    node.sizes_byte = layout->sizes;
    node.end_addr = layout->end;
    return true;
  }

  node.kind = NodeKind::AnyTrans;
  const std::optional<AnyTransLayout> layout = any_trans_layout(version, data.data(), addr);
  if (!layout) return false;
  node.is_final = layout->is_final;
  node.ntrans = layout->ntrans;
  node.sizes_byte = layout->sizes;
  node.end_addr = layout->end;
  node.inputs_top = layout->top;
  if (node.is_final) node.final_output = read_uint(node, node.end_addr, layout->o);
  return true;
}

// The node whose state byte is at `addr`; absent when it is malformed.
inline std::optional<MapNode> decode_node(uint64_t version, uint64_t addr,
                                          std::span<const uint8_t> data) {
  MapNode node;
  if (!decode_node_into(version, addr, data, node)) return std::nullopt;
  return node;
}

inline bool map_node_into(const TransducerMap& map, uint64_t addr, MapNode& node) {
  return decode_node_into(map.version, addr, map.data, node);
}

inline std::optional<MapNode> map_node(const TransducerMap& map, uint64_t addr) {
  return decode_node(map.version, addr, map.data);
}

inline std::optional<MapNode> map_root(const TransducerMap& map) {
  return map_node(map, map.root_addr);
}

// The root's final output when the root is final, else absent.
inline std::optional<uint64_t> root_final_output(const TransducerMap& map) {
  const std::optional<MapNode> root = map_root(map);
  if (!root || !root->is_final) return std::nullopt;
  return root->final_output;
}

// The target address for a stored delta: 0 stays 0 (the empty final node).
// Absent when the delta is larger than the end address.
inline std::optional<uint64_t> unpack_delta(std::span<const uint8_t> bytes, unsigned width,
                                            uint64_t end_addr) {
  return node_detail::target_of(unpack_uint(bytes, width), end_addr);
}

// The input byte of transition `i` (below `ntrans`) alone, without its
// target or output.
inline uint8_t transition_input(const MapNode& node, uint64_t i) {
  using namespace node_detail;
  if (node.kind == NodeKind::AnyTrans) return node.data[any_trans_base(node) - 1 - i];
  return one_input(node);
}

// The target of transition `i` (below `ntrans`) alone, without its output.
// Absent when the target delta reaches below address 0.
inline std::optional<uint64_t> transition_target(const MapNode& node, uint64_t i) {
  using namespace node_detail;
  switch (node.kind) {
    case NodeKind::OneTransNext:
      // The target is the node written just below this one.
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

// The output of transition `i` (below `ntrans`) alone.
inline uint64_t transition_output(const MapNode& node, uint64_t i) {
  using namespace node_detail;
  const unsigned o = output_width(node.sizes_byte);
  switch (node.kind) {
    case NodeKind::OneTrans:
      return read_uint(node, node.end_addr, o);
    case NodeKind::AnyTrans: {
      const uint64_t n = node.ntrans;
      const uint64_t at =
          any_trans_base(node) - n - n * target_width(node.sizes_byte) - (i + 1) * o;
      return read_uint(node, at, o);
    }
    case NodeKind::OneTransNext:
    case NodeKind::EmptyFinal:
      break;
  }
  return 0;
}

// Transition `i` of `node`. Absent when `i` is not below `ntrans` or the
// target delta reaches below address 0.
inline std::optional<MapTransition> node_transition(const MapNode& node, uint64_t i) {
  if (i >= node.ntrans) return std::nullopt;
  const std::optional<uint64_t> target = transition_target(node, i);
  if (!target) return std::nullopt;
  return MapTransition{transition_input(node, i), transition_output(node, i), *target};
}

// The transition on `byte` of the node at `addr`, as the address it leads to
// and its output: what decoding the node, `find_input` and `node_transition`
// give together, with the same tests of the node's bytes, but without making
// the whole node. Absent when the node has no such transition or is
// malformed. Exact walks take one per key byte, so this is their hot path.
struct InputStep {
  uint64_t target = 0;
  uint64_t output = 0;
};

inline std::optional<InputStep> step_on_input(uint64_t version, std::span<const uint8_t> data,
                                              uint64_t addr, uint8_t byte) {
  using namespace node_detail;
  if (addr == EMPTY_NODE_ADDR || addr >= data.size()) return std::nullopt;
  const uint8_t* const at = data.data();
  // Reads below the state byte only, as a decoded node's reads are.
  const std::span<const uint8_t> view = data.first(addr + 1);
  const uint8_t s = at[addr];
  const uint8_t code = input_code(s);
  if ((s >> 6) >= 2) {
    // The two one-transition kinds in one path, with selects where they
    // differ, as which kind comes next on a walk is not predictable: the
    // next-node kind has no sizes byte, widths of 0 and a target just below.
    const bool next = (s >> 6) == 3;
    // Bytes between the widths and the state byte.
    const uint64_t head = has_stored_input(s) + (next ? 0 : 1);
    if (addr < head) return std::nullopt;
    // addr is at least 1, so the byte below the state byte can be read.
    const uint8_t input = code != 0 ? common_input_table[code] : at[addr - 1];
    const uint8_t sizes = next ? 0 : at[addr - head];
    const unsigned t = target_width(sizes);
    const unsigned o = output_width(sizes);
    if (!next && (t < 1 || t > 8 || o > 8)) return std::nullopt;
    if (addr - head < t + o || input != byte) return std::nullopt;
    const uint64_t end = addr - head - t - o;
    const std::optional<uint64_t> target = target_of(next ? 1 : read_uint(view, end + o, t), end);
    if (!target) return std::nullopt;
    return InputStep{*target, read_uint(view, end, o)};
  }
  const std::optional<AnyTransLayout> layout = any_trans_layout(version, at, addr);
  if (!layout) return std::nullopt;
  const uint64_t n = layout->ntrans;
  const unsigned t = layout->t;
  const unsigned o = layout->o;
  const uint64_t top = layout->top;
  uint64_t i = 0;
  if (layout->index != 0) {
    i = at[top + byte];
    if (i >= n) return std::nullopt;
  } else {
    const std::optional<uint64_t> j = lowest_match_below(at + top, top, n, byte);
    if (!j) return std::nullopt;
    i = n - 1 - *j;
  }
  const std::optional<uint64_t> target =
      target_of(read_uint(view, top - n - (i + 1) * t, t), layout->end);
  if (!target) return std::nullopt;
  return InputStep{*target, read_uint(view, top - n - n * t - (i + 1) * o, o)};
}

// The number of the node's transition whose input is `byte`.
inline std::optional<uint64_t> find_input(const MapNode& node, uint8_t byte) {
  using namespace node_detail;
  switch (node.kind) {
    case NodeKind::OneTransNext:
    case NodeKind::OneTrans:
      if (one_input(node) == byte) return 0;
      return std::nullopt;
    case NodeKind::EmptyFinal:
      return std::nullopt;
    case NodeKind::AnyTrans:
      break;
  }
  const uint64_t n = node.ntrans;
  if (index_size(node) != 0) {
    const uint64_t index_at = node.start_addr - 1 - has_stored_count(node.state_byte) - INDEX_SIZE;
    const uint64_t x = node.data[index_at + byte];
    if (x < n) return x;
    return std::nullopt;
  }
  // Inputs ascend with the transition number from the highest address down,
  // so the byte found at distance j above the lowest is transition n-1-j.
  const std::optional<uint64_t> j =
      lowest_match_below(node.data.data() + any_trans_base(node), any_trans_base(node), n, byte);
  if (!j) return std::nullopt;
  return n - 1 - *j;
}

}  // namespace vortelo

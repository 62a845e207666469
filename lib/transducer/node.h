#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "transducer/map.h"

namespace vortelo {

enum class NodeKind : uint8_t { OneTransNext, OneTrans, AnyTrans, EmptyFinal };

// Nodes above this many transitions carry a 256-byte input index (version 2 on).
inline constexpr uint64_t INDEX_THRESHOLD = 32;

// Input bytes of the one-transition kinds' codes 1 to 63 (entry 0 is unused:
// code 0 means the input byte is stored).
extern const std::array<uint8_t, 64> common_input_table;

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
};

struct MapTransition {
  uint8_t input = 0;
  uint64_t output = 0;
  uint64_t target_addr = 0;  // 0 is the empty final node
};

// The node whose state byte is at `addr`. Absent when the node is malformed:
// its bytes would not lie inside `data`, or a width is out of range.
std::optional<MapNode> decode_node(uint64_t version, uint64_t addr, std::span<const uint8_t> data);
std::optional<MapNode> map_node(const TransducerMap& map, uint64_t addr);
std::optional<MapNode> map_root(const TransducerMap& map);
// The root's final output when the root is final, else absent.
std::optional<uint64_t> root_final_output(const TransducerMap& map);

// Transition `i` of `node`. Absent when `i` is not below `ntrans` or the
// target delta reaches below address 0.
std::optional<MapTransition> node_transition(const MapNode& node, uint64_t i);
// The number of the node's transition whose input is `byte`.
std::optional<uint64_t> find_input(const MapNode& node, uint8_t byte);

// The target address for a stored delta: 0 stays 0 (the empty final node).
// Absent when the delta is larger than the end address.
std::optional<uint64_t> unpack_delta(std::span<const uint8_t> bytes, unsigned width,
                                     uint64_t end_addr);

}  // namespace vortelo

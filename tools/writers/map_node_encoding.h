#pragma once

#include <cstdint>
#include <vector>

#include "tools/writers/map_writer.h"

namespace vortelo {

// One transition of a node about to be written; `target` is the address of
// a written node (0 is the empty final node).
struct BuiltTransition {
  uint8_t input = 0;
  uint64_t output = 0;
  uint64_t target = 0;

  friend bool operator==(const BuiltTransition&, const BuiltTransition&) = default;
};

// A node whose targets are all written, transitions in ascending input order.
struct BuiltNode {
  bool is_final = false;
  uint64_t final_output = 0;
  std::vector<BuiltTransition> transitions;
};

// Appends the node in its smallest encoding and returns the address of its
// state byte. The node written last ends at the last byte of `out`.
uint64_t append_node(std::vector<uint8_t>& out, const BuiltNode& node, MapVersion version);

// True when the node written at `addr` holds exactly `node`'s finality, final
// output and transitions.
bool written_node_equals(const std::vector<uint8_t>& out, uint64_t addr, const BuiltNode& node,
                         MapVersion version);

}  // namespace vortelo

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/writers/map_node_encoding.h"

namespace vortelo {

// A bounded cache of written nodes, so that equal nodes are written once.
// Set-associative: each bucket keeps its most recently used nodes first and
// forgets the least recently used one when full. A cell holds only a hash and
// an address; candidates are compared against the written bytes themselves.
class NodeRegistry {
 public:
  explicit NodeRegistry(size_t cells);

  static uint64_t hash(const BuiltNode& node);

  // The address of a written node equal to `node`, if the registry still knows one.
  std::optional<uint64_t> find(const std::vector<uint8_t>& out, const BuiltNode& node,
                               uint64_t node_hash, MapVersion version);
  void insert(uint64_t node_hash, uint64_t addr);

 private:
  static constexpr size_t WAYS = 4;
  struct Cell {
    uint64_t hash = 0;
    uint64_t addr = 0;  // 0: empty cell (no written node has address 0)
  };
  Cell* bucket(uint64_t node_hash) { return &cells_[(node_hash % buckets_) * WAYS]; }

  size_t buckets_;
  std::vector<Cell> cells_;
};

}  // namespace vortelo

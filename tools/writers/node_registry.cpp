#include "tools/writers/node_registry.h"

#include <algorithm>

namespace vortelo {

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  h *= 0xBF58476D1CE4E5B9ULL;
  return h ^ (h >> 31);
}

}  // namespace

NodeRegistry::NodeRegistry(size_t cells)
    : buckets_(std::max<size_t>(1, cells / WAYS)), cells_(buckets_ * WAYS) {}

uint64_t NodeRegistry::hash(const BuiltNode& node) {
  uint64_t h = mix(node.is_final ? 1 : 2, node.is_final ? node.final_output : 0);
  for (const BuiltTransition& t : node.transitions) {
    h = mix(h, t.input);
    h = mix(h, t.output);
    h = mix(h, t.target);
  }
  return h;
}

std::optional<uint64_t> NodeRegistry::find(const std::vector<uint8_t>& out, const BuiltNode& node,
                                           uint64_t node_hash, MapVersion version) {
  Cell* cells = bucket(node_hash);
  for (size_t w = 0; w < WAYS && cells[w].addr != 0; ++w) {
    if (cells[w].hash != node_hash || !written_node_equals(out, cells[w].addr, node, version)) {
      continue;
    }
    // Move to the front: recently shared nodes are the likeliest to be shared again.
    const Cell hit = cells[w];
    std::copy_backward(cells, cells + w, cells + w + 1);
    cells[0] = hit;
    return hit.addr;
  }
  return std::nullopt;
}

void NodeRegistry::insert(uint64_t node_hash, uint64_t addr) {
  Cell* cells = bucket(node_hash);
  std::copy_backward(cells, cells + WAYS - 1, cells + WAYS);
  cells[0] = {node_hash, addr};
}

}  // namespace vortelo

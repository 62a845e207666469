#include "transducer/lookup.h"

#include "transducer/bytes.h"
#include "transducer/node.h"

namespace vortelo {

std::optional<uint64_t> map_get(const TransducerMap& map, std::span<const uint8_t> key) {
  uint64_t addr = map.root_addr;
  uint64_t sum = 0;
  for (const uint8_t byte : key) {
    const std::optional<InputStep> step = step_on_input(map.version, map.data, addr, byte);
    if (!step) return std::nullopt;
    sum += step->output;
    addr = step->target;
  }
  // Each step tested the node it left; the last node is tested here.
  const std::optional<MapNode> node = map_node(map, addr);
  if (!node || !node->is_final) return std::nullopt;
  return sum + node->final_output;
}

std::optional<uint64_t> map_get(const TransducerMap& map, std::string_view key) {
  return map_get(map, byte_view(key));
}

}  // namespace vortelo

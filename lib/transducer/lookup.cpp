#include "transducer/lookup.h"

#include "transducer/bytes.h"
#include "transducer/node.h"

namespace vortelo {

std::optional<uint64_t> map_get(const TransducerMap& map, std::span<const uint8_t> key) {
  MapNode node;
  if (!map_node_into(map, map.root_addr, node)) return std::nullopt;
  uint64_t sum = 0;
  for (const uint8_t byte : key) {
    const std::optional<uint64_t> i = find_input(node, byte);
    if (!i) return std::nullopt;
    const std::optional<MapTransition> t = node_transition(node, *i);
    if (!t) return std::nullopt;
    sum += t->output;
    if (!map_node_into(map, t->target_addr, node)) return std::nullopt;
  }
  if (!node.is_final) return std::nullopt;
  return sum + node.final_output;
}

std::optional<uint64_t> map_get(const TransducerMap& map, std::string_view key) {
  return map_get(map, byte_view(key));
}

}  // namespace vortelo

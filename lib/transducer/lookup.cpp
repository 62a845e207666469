#include "transducer/lookup.h"

#include "transducer/bytes.h"
#include "transducer/node.h"

namespace vortelo {

std::optional<uint64_t> map_get(const TransducerMap& map, std::span<const uint8_t> key) {
  std::optional<MapNode> node = map_root(map);
  uint64_t sum = 0;
  for (const uint8_t byte : key) {
    if (!node) return std::nullopt;
    const std::optional<uint64_t> i = find_input(*node, byte);
    if (!i) return std::nullopt;
    const std::optional<MapTransition> t = node_transition(*node, *i);
    if (!t) return std::nullopt;
    sum += t->output;
    node = map_node(map, t->target_addr);
  }
  if (!node || !node->is_final) return std::nullopt;
  return sum + node->final_output;
}

std::optional<uint64_t> map_get(const TransducerMap& map, std::string_view key) {
  return map_get(map, byte_view(key));
}

}  // namespace vortelo

#include "core/map_path.h"

namespace vortelo {

bool MapPath::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (!node_) return false;
    const std::optional<uint64_t> i = find_input(*node_, static_cast<uint8_t>(c));
    const std::optional<MapTransition> t = i ? node_transition(*node_, *i) : std::nullopt;
    if (t) output_ += t->output;
    node_ = t ? map_node(*map_, t->target_addr) : std::nullopt;
  }
  return node_.has_value();
}

}  // namespace vortelo

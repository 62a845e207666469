#include "dict/map_path.h"

namespace vortelo {

bool MapPath::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (!alive_) return false;
    const std::optional<uint64_t> i = find_input(node_, static_cast<uint8_t>(c));
    const std::optional<MapTransition> t = i ? node_transition(node_, *i) : std::nullopt;
    if (!t) {
      alive_ = false;
      return false;
    }
    output_ += t->output;
    alive_ = map_node_into(*map_, t->target_addr, node_);
  }
  return alive_;
}

}  // namespace vortelo

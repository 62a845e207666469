#include "dict/map_path.h"

namespace vortelo {

bool MapPath::feed_byte(uint8_t byte) {
  if (!alive_) return false;
  const std::optional<uint64_t> i = find_input(node_, byte);
  const std::optional<MapTransition> t = i ? node_transition(node_, *i) : std::nullopt;
  if (!t) {
    alive_ = false;
    return false;
  }
  output_ += t->output;
  alive_ = map_node_into(*map_, t->target_addr, node_);
  return alive_;
}

bool MapPath::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (!feed_byte(static_cast<uint8_t>(c))) return false;
  }
  return alive_;
}

std::pair<bool, bool> feed_together(MapPath& a, MapPath& b, std::string_view bytes) {
  for (const char c : bytes) {
    if (!a.alive() && !b.alive()) break;
    a.feed_byte(static_cast<uint8_t>(c));
    b.feed_byte(static_cast<uint8_t>(c));
  }
  return {a.alive(), b.alive()};
}

}  // namespace vortelo

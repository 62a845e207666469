#include "dict/map_path.h"

namespace vortelo {

// Inline: the walks take one per byte of every word a scan meets.
inline void MapPath::step(uint8_t byte) {
  const std::optional<InputStep> next = step_on_input(map_->version, map_->data, addr_, byte);
  if (!next) {
    alive_ = false;
    return;
  }
  output_ += next->output;
  addr_ = next->target;
}

void MapPath::settle() {
  if (!alive_) return;
  MapNode node;
  alive_ = map_node_into(*map_, addr_, node);
  is_final_ = alive_ && node.is_final;
  final_output_ = alive_ ? node.final_output : 0;
}

bool MapPath::feed(std::string_view bytes) {
  // Each step reads the node it leaves with the tests of decoding it; only
  // the last node reached is read on its own.
  for (const char c : bytes) {
    if (!alive_) return false;
    step(static_cast<uint8_t>(c));
  }
  settle();
  return alive_;
}

std::pair<bool, bool> feed_together(MapPath& a, MapPath& b, std::string_view bytes) {
  for (const char c : bytes) {
    if (!a.alive_ && !b.alive_) break;
    if (a.alive_) a.step(static_cast<uint8_t>(c));
    if (b.alive_) b.step(static_cast<uint8_t>(c));
  }
  a.settle();
  b.settle();
  return {a.alive_, b.alive_};
}

}  // namespace vortelo

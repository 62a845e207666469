#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "transducer/map.h"
#include "transducer/node.h"

namespace vortelo {

// A walk down a map along the bytes fed to it, to learn whether any key
// begins with them, and the value of the key they spell, in one pass.
class MapPath {
 public:
  explicit MapPath(const TransducerMap& map)
      : map_(&map), alive_(map_node_into(map, map.root_addr, node_)) {}

  // Follows the bytes; false, for good, once no key begins with all bytes fed.
  bool feed(std::string_view bytes);
  // Follows one byte, as `feed` does.
  bool feed_byte(uint8_t byte);
  bool alive() const { return alive_; }
  // The value of the key spelled by the bytes fed, when they are a key.
  std::optional<uint64_t> value() const {
    if (!alive_ || !node_.is_final) return std::nullopt;
    return output_ + node_.final_output;
  }

 private:
  const TransducerMap* map_;
  // Decoded in place at each step; meaningful only while alive.
  MapNode node_;
  bool alive_;
  uint64_t output_ = 0;  // outputs along the path, added modulo 2^64
};

// Feeds the same bytes to two paths, byte by byte in turn: the walks do not
// wait on each other, so the processor fetches both maps' nodes at once.
// Gives each path's own `feed` result.
std::pair<bool, bool> feed_together(MapPath& a, MapPath& b, std::string_view bytes);

}  // namespace vortelo

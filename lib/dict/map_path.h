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
  explicit MapPath(const TransducerMap& map) : map_(&map), addr_(map.root_addr) { settle(); }

  // Follows the bytes; false, for good, once no key begins with all bytes fed.
  bool feed(std::string_view bytes);
  bool alive() const { return alive_; }
  // The value of the key spelled by the bytes fed, when they are a key.
  std::optional<uint64_t> value() const {
    if (!alive_ || !is_final_) return std::nullopt;
    return output_ + final_output_;
  }

 private:
  friend std::pair<bool, bool> feed_together(MapPath& a, MapPath& b, std::string_view bytes);

  // One byte on from the node reached; the node it leads to is not yet read.
  void step(uint8_t byte);
  // Reads the node reached: whether it is well formed, and final.
  void settle();

  const TransducerMap* map_;
  uint64_t addr_;
  bool alive_ = true;
  bool is_final_ = false;
  uint64_t final_output_ = 0;
  uint64_t output_ = 0;  // outputs along the path, added modulo 2^64
};

// Feeds the same bytes to two paths, byte by byte in turn: the walks do not
// wait on each other, so the processor fetches both maps' nodes at once.
// Gives each path's own `feed` result.
std::pair<bool, bool> feed_together(MapPath& a, MapPath& b, std::string_view bytes);

}  // namespace vortelo

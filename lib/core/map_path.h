#pragma once

#include <optional>
#include <string_view>

#include "transducer/map.h"
#include "transducer/node.h"

namespace vortelo {

// A walk down a map along the bytes fed to it, to learn whether any key
// begins with them without looking up whole keys.
class MapPath {
 public:
  explicit MapPath(const TransducerMap& map) : map_(&map), node_(map_root(map)) {}

  // Follows the bytes; false, for good, once no key begins with all bytes fed.
  bool feed(std::string_view bytes);
  bool alive() const { return node_.has_value(); }

 private:
  const TransducerMap* map_;
  std::optional<MapNode> node_;
};

}  // namespace vortelo

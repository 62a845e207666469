#include "transducer/key_bound.h"

#include <algorithm>

namespace vortelo {

bool bound_exceeded_by(const KeyBound& bound, std::span<const uint8_t> key) {
  if (bound.kind == KeyBound::Kind::Unbounded) return false;
  const auto order = std::lexicographical_compare_three_way(key.begin(), key.end(),
                                                            bound.key.begin(), bound.key.end());
  if (bound.kind == KeyBound::Kind::Included) return order > 0;
  return order >= 0;
}

}  // namespace vortelo

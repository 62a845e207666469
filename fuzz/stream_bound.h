#pragma once

#include <cstdint>
#include <span>

#include "transducer/key_bound.h"

namespace vortelo::fuzz {

// A stream bound of the kind chosen by the low two bits of `kind`.
inline KeyBound bound_of(unsigned kind, std::span<const uint8_t> key) {
  switch (kind & 3) {
    case 1:
      return KeyBound::included(key);
    case 2:
      return KeyBound::excluded(key);
    default:
      return KeyBound::unbounded();
  }
}

}  // namespace vortelo::fuzz

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "transducer/map.h"

namespace vortelo {

// The key's value, present exactly when the key is in the map. Any byte
// string may be looked up, the empty one included; allocates nothing.
std::optional<uint64_t> map_get(const TransducerMap& map, std::span<const uint8_t> key);
std::optional<uint64_t> map_get(const TransducerMap& map, std::string_view key);

}  // namespace vortelo

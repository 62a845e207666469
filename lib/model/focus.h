#pragma once

#include <cstdint>

namespace vortelo {

// Which list has the keyboard focus.
enum class Focus : uint8_t { Matches, Inflections };

}  // namespace vortelo

#pragma once

#include <cstdint>

namespace vortelo {

// A draggable pane divider: the border pair between the left column and the
// entry pane, or the one between the matches and the inflections list.
enum class Divider : uint8_t { Column, Lists };

}  // namespace vortelo

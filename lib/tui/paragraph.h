#pragma once

#include <cstdint>
#include <optional>

#include "tui/block.h"
#include "tui/buffer.h"
#include "tui/rect.h"
#include "tui/style.h"
#include "tui/text.h"

namespace vortelo::tui {

// Lines of styled text drawn top to bottom without wrapping: a line longer
// than the area is cut at its right edge.
struct Paragraph {
  Text text{};
  // Drawn over the whole area; the text goes inside it.
  std::optional<Block> block{};
  // The whole area, under the block and the text.
  Style style{};
  // Lines scrolled off the top.
  std::uint16_t scroll = 0;
};

void render(const Paragraph& paragraph, Rect area, Buffer& buffer);

}  // namespace vortelo::tui

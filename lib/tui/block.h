#pragma once

#include <optional>

#include "tui/buffer.h"
#include "tui/rect.h"
#include "tui/style.h"
#include "tui/text.h"

namespace vortelo::tui {

// A box with single-line borders on all four sides ("┌┐└┘│─") and an
// optional title in the top border, left-aligned after the corner and cut
// where the border ends.
struct Block {
  std::optional<Line> title{};
  // Borders and, under its own style, the title.
  Style border_style{};
  // The whole area, under the borders.
  Style style{};
};

// The area inside the borders.
inline Rect block_inner(Rect area) {
  return area.inner(1, 1);
}

void render(const Block& block, Rect area, Buffer& buffer);

}  // namespace vortelo::tui

#include "tui/block.h"

namespace vortelo::tui {

void render(const Block& block, Rect area, Buffer& buffer) {
  const Rect r = area.intersection(buffer.area());
  if (r.empty()) return;
  buffer.set_style(r, block.style);
  const std::uint16_t left = r.x;
  const std::uint16_t right = static_cast<std::uint16_t>(r.right() - 1);
  const std::uint16_t top = r.y;
  const std::uint16_t bottom = static_cast<std::uint16_t>(r.bottom() - 1);
  const Style& s = block.border_style;
  for (std::uint16_t x = left; x <= right; ++x) {
    buffer.set_string(x, top, "─", s, 1);
    buffer.set_string(x, bottom, "─", s, 1);
  }
  for (std::uint16_t y = top; y <= bottom; ++y) {
    buffer.set_string(left, y, "│", s, 1);
    buffer.set_string(right, y, "│", s, 1);
  }
  buffer.set_string(right, bottom, "┘", s, 1);
  buffer.set_string(right, top, "┐", s, 1);
  buffer.set_string(left, bottom, "└", s, 1);
  buffer.set_string(left, top, "┌", s, 1);
  // The title goes over the border cells, so the border's style shows
  // through wherever the title sets nothing of its own.
  if (block.title && r.width > 2) {
    buffer.set_line(static_cast<std::uint16_t>(left + 1), top, *block.title,
                    static_cast<std::uint16_t>(r.width - 2));
  }
}

}  // namespace vortelo::tui

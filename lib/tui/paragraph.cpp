#include "tui/paragraph.h"

#include <cstddef>

namespace vortelo::tui {

void render(const Paragraph& paragraph, Rect area, Buffer& buffer) {
  const Rect r = area.intersection(buffer.area());
  if (r.empty()) return;
  buffer.set_style(r, paragraph.style);
  Rect inner = r;
  if (paragraph.block) {
    render(*paragraph.block, r, buffer);
    inner = block_inner(r);
  }
  if (inner.empty()) return;
  const std::vector<Line>& lines = paragraph.text.lines;
  for (std::uint16_t row = 0; row < inner.height; ++row) {
    const std::size_t index = std::size_t{paragraph.scroll} + row;
    if (index >= lines.size()) break;
    buffer.set_line(inner.x, static_cast<std::uint16_t>(inner.y + row), lines[index],
                    paragraph.text.style, inner.width);
  }
}

}  // namespace vortelo::tui

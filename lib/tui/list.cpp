#include "tui/list.h"

#include <algorithm>

#include "tui/grapheme.h"

namespace vortelo::tui {

std::size_t list_first_shown_row(const ListState& state, std::size_t item_count,
                                 std::size_t visible_rows) {
  if (item_count == 0) return 0;
  const std::size_t first = std::min(state.offset, item_count - 1);
  if (!state.selected || visible_rows == 0) return first;
  const std::size_t selected = std::min(*state.selected, item_count - 1);
  if (selected < first) return selected;
  if (selected >= first + visible_rows) return selected - visible_rows + 1;
  return first;
}

void render(const List& list, Rect area, Buffer& buffer, ListState& state) {
  const Rect r = area.intersection(buffer.area());
  if (r.empty()) return;
  buffer.set_style(r, list.style);
  Rect inner = r;
  if (list.block) {
    render(*list.block, r, buffer);
    inner = block_inner(r);
  }
  if (inner.empty() || list.items.empty()) return;

  const std::size_t first = list_first_shown_row(state, list.items.size(), inner.height);
  state.offset = first;
  // Every row makes room for the symbol only while something is selected.
  const bool spacing = state.selected.has_value();
  const std::uint16_t symbol_width = static_cast<std::uint16_t>(
      spacing ? std::min<std::size_t>(display_width(list.highlight_symbol), inner.width) : 0);
  const std::string blank(symbol_width, ' ');
  for (std::uint16_t row = 0; row < inner.height; ++row) {
    const std::size_t index = first + row;
    if (index >= list.items.size()) break;
    const std::uint16_t y = static_cast<std::uint16_t>(inner.y + row);
    const bool selected = state.selected == index;
    if (spacing) {
      buffer.set_string(inner.x, y, selected ? list.highlight_symbol : blank, Style{},
                        symbol_width);
    }
    buffer.set_line(static_cast<std::uint16_t>(inner.x + symbol_width), y, list.items[index],
                    static_cast<std::uint16_t>(inner.width - symbol_width));
    if (selected) buffer.set_style(Rect{inner.x, y, inner.width, 1}, list.highlight_style);
  }
}

}  // namespace vortelo::tui

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tui/block.h"
#include "tui/buffer.h"
#include "tui/rect.h"
#include "tui/style.h"
#include "tui/text.h"

namespace vortelo::tui {

// Which item is selected and which is drawn in the first row.
struct ListState {
  std::optional<std::size_t> selected{};
  std::size_t offset = 0;
  friend bool operator==(const ListState&, const ListState&) = default;
};

// Items of one row each. While an item is selected, every row begins with
// the width of `highlight_symbol`: the symbol on the selected row, spaces on
// the others; the selected row also takes `highlight_style`.
struct List {
  std::vector<Line> items{};
  // Drawn over the whole area; the items go inside it.
  std::optional<Block> block{};
  // The whole area, under the block and the items.
  Style style{};
  Style highlight_style{};
  std::string highlight_symbol{};
};

// The item drawn in the first row when `visible_rows` rows are shown: the
// state's offset (within the list) moved just enough that the selected item
// is in view. The mouse code maps a row r under the list's top border to the
// item first + r with it.
std::size_t list_first_shown_row(const ListState& state, std::size_t item_count,
                                 std::size_t visible_rows);

// Draws the list and stores the first shown row in `state.offset`.
void render(const List& list, Rect area, Buffer& buffer, ListState& state);

}  // namespace vortelo::tui

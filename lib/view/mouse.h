#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/action.h"
#include "model/app_state.h"
#include "model/layout_config.h"
#include "tui/rect.h"
#include "view/divider.h"
#include "view/view_cache.h"

namespace vortelo {

// Left-button handling on what the last frame drew. Positions are 0-based
// cells from the terminal's top-left corner.

// The action of a left press that did not take a divider: a list row, a
// link in the entry pane, the entry pane's top border (fullscreen), or
// elsewhere in a list pane (its focus). A row of a list drawn scrolled
// selects the item drawn there.
std::optional<Action> hit_test(const ViewCache& view, const AppState& state, uint16_t column,
                               uint16_t row);

// Takes the divider under a left press into `view.dragging`; none is taken
// while the entry pane is fullscreen or a document is shown. True when one
// was taken.
bool begin_divider_drag(ViewCache& view, const AppState& state, uint16_t column, uint16_t row);

// One motion step with the left button held: moves the taken divider and
// tells that the screen must be drawn. A step while the entry pane is
// fullscreen or a document is shown lets the divider go.
bool drag_divider(ViewCache& view, AppState& state, uint16_t column, uint16_t row);

// The divider whose border pair lies under the position in the normal
// screen laid out over `area`; the column divider wins where they cross.
std::optional<Divider> divider_at(const LayoutConfig& config, tui::Rect area, bool with_inflections,
                                  uint16_t column, uint16_t row);

// Moves `divider` so that it follows the pointer, holding both percentages
// within 10..90.
void apply_divider_drag(LayoutConfig& config, tui::Rect area, bool with_inflections,
                        Divider divider, uint16_t column, uint16_t row);

// The position relative to the first cell inside the rectangle's border;
// absent on the border or outside.
std::optional<tui::Position> inner_cell_at(tui::Rect rect, uint16_t column, uint16_t row);

// The row's place below a list's top border, when it is one of the first
// `count` rows inside the border.
std::optional<std::size_t> list_row_at(tui::Rect rect, uint16_t column, uint16_t row,
                                       std::size_t count);

}  // namespace vortelo

#include "view/mouse.h"

#include <algorithm>
#include <utility>

#include "tui/list.h"
#include "view/pane_layout.h"

namespace vortelo {

namespace {

uint16_t add_sat(uint16_t a, uint32_t b) {
  return static_cast<uint16_t>(std::min<uint32_t>(uint32_t{a} + b, 65535));
}

bool has_inflections_list(const AppState& state) {
  return state.morph.inflection_map.key_count != 0;
}

// A new percentage: the quotient's low 16 bits, held within 10..90.
uint16_t pct_of(uint32_t part, uint32_t whole) {
  return hold_pct(static_cast<uint16_t>(part * 100 / whole));
}

// The item under a list row. The list was drawn with its selection in view,
// so its first shown row follows from the selection and the rows inside the
// border, by the toolkit's own rule.
std::optional<std::size_t> list_item_at(tui::Rect rect, uint16_t column, uint16_t row,
                                        std::size_t count, std::size_t selected) {
  const auto place = list_row_at(rect, column, row, count);
  if (!place) return std::nullopt;
  const std::size_t visible = rect.height - 2;  // list_row_at found a row inside the border
  tui::ListState drawn;
  drawn.selected = selected;
  const std::size_t item = tui::list_first_shown_row(drawn, count, visible) + *place;
  if (item >= count) return std::nullopt;
  return item;
}

std::optional<Action> link_at(const ViewCache& view, const AppState& state, uint16_t column,
                              uint16_t row) {
  const auto cell = inner_cell_at(view.entry_rect, column, row);
  if (!cell) return std::nullopt;
  const std::size_t line = std::size_t{cell->y} + state.entry_scroll;
  if (line >= view.line_links.size()) return std::nullopt;
  for (const LineLink& link : view.line_links[line]) {
    if (link.start_col <= cell->x && cell->x < link.end_col) return action::SetQuery{link.target};
  }
  return std::nullopt;
}

// Dividers belong to the normal screen only.
bool dividers_inactive(const AppState& state) {
  return state.fullscreen || state.legal_document.has_value();
}

}  // namespace

std::optional<tui::Position> inner_cell_at(tui::Rect rect, uint16_t column, uint16_t row) {
  if (rect.width < 2 || rect.height < 2) return std::nullopt;
  const uint16_t left = add_sat(rect.x, 1), right = add_sat(rect.x, rect.width - 1u);
  const uint16_t top = add_sat(rect.y, 1), bottom = add_sat(rect.y, rect.height - 1u);
  if (column < left || column >= right || row < top || row >= bottom) return std::nullopt;
  return tui::Position{static_cast<uint16_t>(column - left), static_cast<uint16_t>(row - top)};
}

std::optional<std::size_t> list_row_at(tui::Rect rect, uint16_t column, uint16_t row,
                                       std::size_t count) {
  const auto cell = inner_cell_at(rect, column, row);
  if (!cell || cell->y >= count) return std::nullopt;
  return cell->y;
}

std::optional<Action> hit_test(const ViewCache& view, const AppState& state, uint16_t column,
                               uint16_t row) {
  // The documents viewer covers the screen and has nothing to click.
  if (state.legal_document) return std::nullopt;
  if (auto i = list_item_at(view.matches_rect, column, row, state.matches.size(),
                            state.selected_match)) {
    return action::SelectMatch{*i};
  }
  if (view.has_inflections_pane) {
    if (auto i = list_item_at(view.inflections_rect, column, row, state.inflections.size(),
                              state.selected_inflection)) {
      return action::SelectInflection{*i};
    }
  }
  if (auto link = link_at(view, state, column, row)) return link;
  if (row == view.entry_rect.y && view.entry_rect.height >= 1 &&
      view.entry_rect.contains(column, row)) {
    return action::ToggleFullscreen{};
  }
  if (view.matches_rect.contains(column, row)) return action::SetFocus{Focus::Matches};
  if (view.has_inflections_pane && view.inflections_rect.contains(column, row)) {
    return action::SetFocus{Focus::Inflections};
  }
  return std::nullopt;
}

bool begin_divider_drag(ViewCache& view, const AppState& state, uint16_t column, uint16_t row) {
  view.dragging.reset();
  if (dividers_inactive(state)) return false;
  view.dragging =
      divider_at(state.layout_config, view.frame_area, has_inflections_list(state), column, row);
  return view.dragging.has_value();
}

bool drag_divider(ViewCache& view, AppState& state, uint16_t column, uint16_t row) {
  if (dividers_inactive(state)) {
    view.dragging.reset();
    return false;
  }
  if (!view.dragging) return false;
  apply_divider_drag(state.layout_config, view.frame_area, has_inflections_list(state),
                     *view.dragging, column, row);
  return true;
}

std::optional<Divider> divider_at(const LayoutConfig& config, tui::Rect area, bool with_inflections,
                                  uint16_t column, uint16_t row) {
  if (!area.contains(column, row)) return std::nullopt;
  const tui::Rect left = split_columns(config, area).left;
  const uint16_t entry_x = add_sat(left.x, left.width);
  if (entry_x != 0 && (column == entry_x - 1 || column == entry_x)) return Divider::Column;
  if (with_inflections && column < entry_x) {
    const tui::Rect matches = split_left_column(config, left, true).matches;
    const uint16_t inflections_y = add_sat(matches.y, matches.height);
    if (inflections_y != 0 && (row == inflections_y - 1 || row == inflections_y)) {
      return Divider::Lists;
    }
  }
  return std::nullopt;
}

void apply_divider_drag(LayoutConfig& config, tui::Rect area, bool with_inflections,
                        Divider divider, uint16_t column, uint16_t row) {
  if (divider == Divider::Column) {
    if (area.width == 0) return;
    const uint32_t d = std::min<uint32_t>((column < area.x ? 0u : column - area.x) + 1u, 65535);
    config.left_pct = pct_of(d, area.width);
    config.matches_pct = hold_pct(config.matches_pct);
    return;
  }
  if (!with_inflections) return;
  const tui::Rect left = split_columns(config, area).left;
  if (left.height < 4) return;
  const uint16_t top = add_sat(left.y, 3);
  if (row < top) return;
  const uint32_t d = std::min<uint32_t>(row - top + 1u, 65535);
  config.matches_pct = pct_of(d, left.height - 3u);
  config.left_pct = hold_pct(config.left_pct);
}

}  // namespace vortelo

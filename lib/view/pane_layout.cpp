#include "view/pane_layout.h"

#include <algorithm>
#include <cstdint>

namespace vortelo {

namespace {

constexpr uint32_t HALVED_BELOW_WIDTH = 40;
constexpr uint32_t MIN_LEFT_WIDTH = 16;
constexpr uint32_t MIN_ENTRY_WIDTH = 24;
constexpr uint32_t SEARCH_ROWS = 3;
constexpr uint32_t HALVED_BELOW_ROWS = 6;
constexpr uint32_t MIN_LIST_ROWS = 3;

// 32 bits hold every product: 65535 × 90 fits.
uint32_t share(uint32_t total, uint16_t pct) {
  return total * hold_pct(pct) / 100;
}

uint16_t u16(uint32_t v) {
  return static_cast<uint16_t>(v);
}

}  // namespace

ColumnSplit split_columns(const LayoutConfig& config, tui::Rect area) {
  const uint32_t w = area.width;
  uint32_t left = 0;
  if (w < HALVED_BELOW_WIDTH) {
    left = w / 2;
  } else {
    left = std::clamp(share(w, config.left_pct), MIN_LEFT_WIDTH, w - MIN_ENTRY_WIDTH);
  }
  return {
      tui::Rect{area.x, area.y, u16(left), area.height},
      tui::Rect{u16(area.x + left), area.y, u16(w - left), area.height},
  };
}

LeftColumnSplit split_left_column(const LayoutConfig& config, tui::Rect column,
                                  bool with_inflections) {
  const uint32_t top = std::min<uint32_t>(column.height, SEARCH_ROWS);
  const uint32_t rest = column.height - top;
  const uint16_t lists_y = u16(column.y + top);
  LeftColumnSplit out;
  out.search = tui::Rect{column.x, column.y, column.width, u16(top)};
  if (!with_inflections) {
    out.matches = tui::Rect{column.x, lists_y, column.width, u16(rest)};
    return out;
  }
  uint32_t m = 0;
  if (rest < HALVED_BELOW_ROWS) {
    m = rest / 2;
  } else {
    m = std::clamp(share(rest, config.matches_pct), MIN_LIST_ROWS, rest - MIN_LIST_ROWS);
  }
  out.matches = tui::Rect{column.x, lists_y, column.width, u16(m)};
  out.inflections = tui::Rect{column.x, u16(lists_y + m), column.width, u16(rest - m)};
  return out;
}

}  // namespace vortelo

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tui/rect.h"
#include "tui/text.h"
#include "view/divider.h"
#include "view/line_link.h"

namespace vortelo {

// The main loop's record of the last frame: the entry pane's cached lines
// and their links, and the pane rectangles the mouse handling tests.
struct ViewCache {
  // The cached lines are valid for `cached_revision` and `cached_width`.
  bool cache_valid = false;
  uint64_t cached_revision = 0;
  uint16_t cached_width = 0;  // the entry pane's inner width
  // One list per cached line.
  std::vector<std::vector<LineLink>> line_links;
  std::vector<tui::Line> cached_lines;
  // Zero for panes the last frame did not draw.
  tui::Rect matches_rect;
  tui::Rect entry_rect;
  tui::Rect frame_area;
  bool has_inflections_pane = false;
  // Kept from the last normal frame; read only while has_inflections_pane.
  tui::Rect inflections_rect;
  std::optional<Divider> dragging;
};

}  // namespace vortelo

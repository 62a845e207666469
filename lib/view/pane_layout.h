#pragma once

#include <optional>

#include "model/layout_config.h"
#include "tui/rect.h"

namespace vortelo {

// The two columns of the normal screen.
struct ColumnSplit {
  tui::Rect left;
  tui::Rect entry;
};

// The panes of the left column.
struct LeftColumnSplit {
  tui::Rect search;
  tui::Rect matches;
  std::optional<tui::Rect> inflections;  // absent without the inflections list
};

// Divides an area into the left column and the entry column by `left_pct`.
// Below 40 columns the two share the width in halves; from 40 on the left
// column has at least 16 and the entry column at least 24 columns.
ColumnSplit split_columns(const LayoutConfig& config, tui::Rect area);

// Divides the left column into the search box (3 rows) and the lists below
// it, shared by `matches_pct` when the inflections list exists. Below 6 rows
// the lists share in halves; from 6 on each has at least 3.
LeftColumnSplit split_left_column(const LayoutConfig& config, tui::Rect column,
                                  bool with_inflections);

}  // namespace vortelo

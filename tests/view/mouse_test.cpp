/*
 * Checks how pointer positions become actions and divider moves. The first tests pin down cells,
 * list rows and dividers by coordinates; the later ones call begin_divider_drag, drag_divider and
 * hit_test with an AppState and the ViewCache that a drawn frame would leave. That cache is filled
 * by normal_view or by hand, so nothing is rendered here. A drag depends on order: the press
 * stores the divider in view.dragging, and motion then acts on it.
 */
#include "view/mouse.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "view/pane_layout.h"

namespace vortelo {
namespace {

using tui::Rect;

// A state with `matches` and `inflections` rows; only the list sizes, the
// selections and the flags matter to the mouse code, so no dictionary is
// loaded. The inflections list exists when the inflection map has keys.
AppState make_state(std::size_t matches, std::size_t inflections, bool with_inflections = true) {
  Morphology morph;
  morph.inflection_map.key_count = with_inflections ? 1 : 0;
  AppState state(Glosses{}, std::move(morph), LayoutConfig{});
  for (std::size_t i = 0; i < matches; ++i) state.matches.push_back({"m" + std::to_string(i), 0});
  for (std::size_t i = 0; i < inflections; ++i) {
    state.inflections.push_back({"f" + std::to_string(i), "b" + std::to_string(i)});
  }
  return state;
}

// What a normal frame of `area` records, laid out by the drawing's own split.
ViewCache normal_view(Rect area, const LayoutConfig& config = {}, bool with_inflections = true) {
  ViewCache view;
  const ColumnSplit columns = split_columns(config, area);
  const LeftColumnSplit left = split_left_column(config, columns.left, with_inflections);
  view.frame_area = area;
  view.matches_rect = left.matches;
  view.entry_rect = columns.entry;
  view.has_inflections_pane = left.inflections.has_value();
  // Without the list the rectangle keeps its default, so has_inflections_pane has to be consulted
  // before it.
  if (left.inflections) view.inflections_rect = *left.inflections;
  return view;
}

// With the default 40/60 split the left column takes columns 0 to 39 and the entry 40 to 99. The
// search box has rows 0 to 2, matches 3 to 24 and inflections 25 to 39; many coordinates below
// come from these.
const Rect FRAME{0, 0, 100, 40};

// A 4 by 3 rectangle at (10, 5) has just two cells inside its border, (11, 6) and (12, 6). The
// result is relative to the first of them; border cells and cells outside give nullopt.
TEST(InnerCellAt, CountsFromTheFirstCellInsideTheBorder) {
  const Rect r{10, 5, 4, 3};
  EXPECT_EQ(inner_cell_at(r, 11, 6), (tui::Position{0, 0}));
  EXPECT_EQ(inner_cell_at(r, 12, 6), (tui::Position{1, 0}));
  for (auto [c, row] : {std::pair{10, 6}, {13, 6}, {11, 5}, {11, 7}, {9, 6}, {14, 6}}) {
    EXPECT_EQ(inner_cell_at(r, c, row), std::nullopt) << c << "," << row;
  }
  EXPECT_EQ(inner_cell_at({0, 0, 1, 10}, 0, 1), std::nullopt);
  EXPECT_EQ(inner_cell_at({0, 0, 10, 1}, 1, 0), std::nullopt);
  // Bounds near the edge of the 16-bit range saturate instead of wrapping.
  EXPECT_EQ(inner_cell_at({65530, 65530, 100, 100}, 65533, 65533), (tui::Position{2, 2}));
  // 65530 + 100 is held at 65535, which makes 65534 the right border and 65533 the last inner
  // column, so 65535 lies outside.
  EXPECT_EQ(inner_cell_at({65530, 65530, 100, 100}, 65535, 65531), std::nullopt);
}

TEST(ListRowAt, OnlyRowsThatHoldAnItem) {
  const Rect r{0, 3, 40, 22};
  EXPECT_EQ(list_row_at(r, 1, 4, 2), 0u);
  EXPECT_EQ(list_row_at(r, 38, 5, 2), 1u);
  EXPECT_EQ(list_row_at(r, 1, 6, 2), std::nullopt);
  EXPECT_EQ(list_row_at(r, 0, 4, 2), std::nullopt);
  EXPECT_EQ(list_row_at(r, 1, 3, 2), std::nullopt);
}

// Each divider is two cells thick, made of the facing borders of neighbouring panes: columns 39
// and 40, rows 24 and 25.
TEST(DividerAt, FindsTheBorderPairsOfTheNormalScreen) {
  const LayoutConfig config;
  for (uint16_t row = 0; row < 40; ++row) {
    EXPECT_EQ(divider_at(config, FRAME, true, 39, row), Divider::Column) << row;
    EXPECT_EQ(divider_at(config, FRAME, true, 40, row), Divider::Column) << row;
    // Column 38 is still part of Divider::Lists at rows 24 and 25, which is why this asks for
    // inequality instead of nullopt.
    EXPECT_NE(divider_at(config, FRAME, true, 38, row), Divider::Column) << row;
    EXPECT_EQ(divider_at(config, FRAME, true, 41, row), std::nullopt) << row;
  }
  for (uint16_t column = 0; column <= 38; ++column) {
    EXPECT_EQ(divider_at(config, FRAME, true, column, 24), Divider::Lists) << column;
    EXPECT_EQ(divider_at(config, FRAME, true, column, 25), Divider::Lists) << column;
    EXPECT_EQ(divider_at(config, FRAME, true, column, 23), std::nullopt) << column;
    EXPECT_EQ(divider_at(config, FRAME, true, column, 26), std::nullopt) << column;
    EXPECT_EQ(divider_at(config, FRAME, false, column, 24), std::nullopt) << column;
  }
  // Where the two dividers meet, the column one wins.
  EXPECT_EQ(divider_at(config, FRAME, true, 39, 24), Divider::Column);
  EXPECT_EQ(divider_at(config, FRAME, true, 39, 40), std::nullopt);  // below the frame
  EXPECT_EQ(divider_at(config, Rect{10, 10, 100, 40}, true, 49, 10), Divider::Column);
  EXPECT_EQ(divider_at(config, Rect{10, 10, 100, 40}, true, 39, 10), std::nullopt);
}

// The pointer's column becomes the last one of the left pane: column 29 of 100 gives 30 percent.
// Percentages are cut to whole numbers, so column 50 of 120 means 51/120, stored as 42 percent,
// and comes back as 50 columns instead of 51. Stored values stay within 10 to 90, while the widths
// 16 and 76 come from the minimum pane widths in split_columns.
TEST(ApplyDividerDrag, ColumnFollowsThePointer) {
  struct Case {
    uint16_t width, column, left_pct, left_width;
  };
  for (const Case& c : {Case{100, 0, 10, 16}, Case{100, 29, 30, 30}, Case{100, 99, 90, 76},
                        Case{120, 50, 42, 50}, Case{200, 150, 75, 150}}) {
    LayoutConfig config;
    const Rect area{0, 0, c.width, 40};
    apply_divider_drag(config, area, true, Divider::Column, c.column, 10);
    EXPECT_EQ(config.left_pct, c.left_pct) << c.width << " " << c.column;
    EXPECT_EQ(split_columns(config, area).left.width, c.left_width) << c.width << " " << c.column;
    EXPECT_EQ(config.matches_pct, 60);
  }
}

// The percentage applies to the 37 rows below the search box. Row 10 is the eighth of them, and
// 8/37 is stored as 21 percent, which yields 7 rows of matches and puts inflections at 3 + 7 = 10.
// Rows 0 and 2 lie in the search box and leave the setting alone; row 3 would give 2 percent and
// is raised to 10.
TEST(ApplyDividerDrag, ListsFollowThePointer) {
  struct Case {
    uint16_t row, matches_pct, inflections_y;
  };
  for (const Case& c : {Case{0, 60, 25}, Case{2, 60, 25}, Case{3, 10, 6}, Case{10, 21, 10},
                        Case{24, 59, 24}, Case{39, 90, 36}}) {
    LayoutConfig config;
    apply_divider_drag(config, FRAME, true, Divider::Lists, 5, c.row);
    EXPECT_EQ(config.matches_pct, c.matches_pct) << c.row;
    EXPECT_EQ(config.left_pct, 40);
    const auto left = split_left_column(config, split_columns(config, FRAME).left, true);
    EXPECT_EQ(left.inflections->y, c.inflections_y) << c.row;
  }
}

// A drag holds both percentages in range, including the one it does not move: dragging the column
// also turns a matches share of 0 into 10.
TEST(ApplyDividerDrag, HoldsAndGuards) {
  LayoutConfig config{200, 0};  // out of range from anywhere: held on every drag
  apply_divider_drag(config, FRAME, true, Divider::Column, 50, 0);
  EXPECT_EQ(config, (LayoutConfig{51, 10}));

  config = {200, 0};
  apply_divider_drag(config, FRAME, true, Divider::Lists, 0, 10);
  EXPECT_EQ(config, (LayoutConfig{90, 21}));

  // A pointer left of the area counts as its first column.
  config = {};
  apply_divider_drag(config, Rect{20, 0, 100, 40}, true, Divider::Column, 5, 0);
  EXPECT_EQ(config.left_pct, 10);

  // These have nothing to divide: an area without width, a screen without the inflections list,
  // and a height of 3 that the search box uses up. The values 33 and 71 differ from the defaults,
  // so a reset would show as well.
  for (auto [area, with_inflections, divider] :
       {std::tuple{Rect{0, 0, 0, 40}, true, Divider::Column},
        std::tuple{FRAME, false, Divider::Lists},
        std::tuple{Rect{0, 0, 100, 3}, true, Divider::Lists}}) {
    config = {33, 71};
    apply_divider_drag(config, area, with_inflections, divider, 50, 20);
    EXPECT_EQ(config, (LayoutConfig{33, 71}));
  }
}

// A press replaces whatever was taken before. A miss clears view.dragging, and so does a press in
// fullscreen or over an open document, so that later motion cannot move a divider left from an
// earlier press.
TEST(DividerDrag, PressTakesADividerOnlyOnTheNormalScreen) {
  AppState state = make_state(1, 1);
  ViewCache view = normal_view(FRAME);

  EXPECT_TRUE(begin_divider_drag(view, state, 40, 10));
  EXPECT_EQ(view.dragging, Divider::Column);
  EXPECT_TRUE(begin_divider_drag(view, state, 10, 25));
  EXPECT_EQ(view.dragging, Divider::Lists);
  EXPECT_FALSE(begin_divider_drag(view, state, 60, 10));
  EXPECT_EQ(view.dragging, std::nullopt);

  state.fullscreen = true;
  view.dragging = Divider::Column;
  EXPECT_FALSE(begin_divider_drag(view, state, 40, 10));
  EXPECT_EQ(view.dragging, std::nullopt);

  state.fullscreen = false;
  // Index 0 is an open document too: what matters is that the optional has a value.
  state.legal_document = 0;
  EXPECT_FALSE(begin_divider_drag(view, state, 40, 10));
  EXPECT_EQ(view.dragging, std::nullopt);
}

// drag_divider returns true when it acts on a taken divider, even if the percentages end up the
// same, and false when nothing is taken or the normal screen is not shown.
TEST(DividerDrag, MotionMovesTheTakenDividerUntilItIsLetGo) {
  AppState state = make_state(1, 1);
  ViewCache view = normal_view(FRAME);

  EXPECT_FALSE(drag_divider(view, state, 29, 10));  // nothing taken
  EXPECT_EQ(state.layout_config, LayoutConfig{});

  view.dragging = Divider::Column;
  EXPECT_TRUE(drag_divider(view, state, 29, 10));
  EXPECT_EQ(state.layout_config.left_pct, 30);
  EXPECT_TRUE(drag_divider(view, state, 29, 10));  // redraws although nothing changed

  view.dragging = Divider::Lists;
  EXPECT_TRUE(drag_divider(view, state, 5, 10));
  EXPECT_EQ(state.layout_config, (LayoutConfig{30, 21}));

  // The first pass has fullscreen on and no document, the second a document and no fullscreen, so
  // each condition is shown to end the drag by itself, with the layout left as the earlier motion
  // set it.
  for (bool fullscreen : {true, false}) {
    state.fullscreen = fullscreen;
    state.legal_document = fullscreen ? std::nullopt : std::optional<std::size_t>(1);
    view.dragging = Divider::Column;
    EXPECT_FALSE(drag_divider(view, state, 80, 10));
    EXPECT_EQ(view.dragging, std::nullopt);
    EXPECT_EQ(state.layout_config, (LayoutConfig{30, 21}));
  }
}

struct HitCase {
  std::string name;
  uint16_t column, row;
  std::optional<Action> expected;
};

void expect_hits(const ViewCache& view, const AppState& state,
                 std::initializer_list<HitCase> cases) {
  for (const HitCase& c : cases) {
    EXPECT_EQ(hit_test(view, state, c.column, c.row), c.expected) << c.name;
  }
}

TEST(HitTest, NormalScreen) {
  AppState state = make_state(3, 2);
  ViewCache view = normal_view(FRAME);
  // The entry pane from column 40: rendered line 0 has a link on characters 2..5.
  view.line_links = {{{2, 6, "koira"}}, {}};
  const auto matches = Action{action::SetFocus{Focus::Matches}};
  const auto inflections = Action{action::SetFocus{Focus::Inflections}};
  // Character n of the entry sits at column 41 + n, so the link covers columns 43 to 46. Borders
  // and empty rows of a list still move the focus to it, while the entry's top border toggles
  // fullscreen and its bottom border does nothing.
  expect_hits(view, state,
              {
                  {"first match row", 1, 4, action::SelectMatch{0}},
                  {"last match row", 38, 6, action::SelectMatch{2}},
                  {"row below the last match", 5, 7, matches},
                  {"matches top border", 5, 3, matches},
                  {"matches left border", 0, 10, matches},
                  {"matches bottom border", 5, 24, matches},
                  {"inflection row", 1, 26, action::SelectInflection{0}},
                  {"second inflection row", 1, 27, action::SelectInflection{1}},
                  {"row below the last inflection", 1, 28, inflections},
                  {"inflections border", 39, 30, inflections},
                  {"link start", 43, 1, action::SetQuery{"koira"}},
                  {"link end", 46, 1, action::SetQuery{"koira"}},
                  {"just past the link", 47, 1, std::nullopt},
                  {"line without links", 43, 2, std::nullopt},
                  {"beyond the lines", 43, 10, std::nullopt},
                  {"entry title", 41, 0, action::ToggleFullscreen{}},
                  {"entry top right corner", 99, 0, action::ToggleFullscreen{}},
                  {"entry top left corner", 40, 0, action::ToggleFullscreen{}},
                  {"entry bottom border", 60, 39, std::nullopt},
                  {"search box", 5, 1, std::nullopt},
                  {"outside", 100, 0, std::nullopt},
              });
}

TEST(HitTest, EmptyListsTakeTheFocusOnly) {
  AppState state = make_state(0, 0);
  ViewCache view = normal_view(FRAME);
  expect_hits(view, state,
              {
                  {"matches row", 1, 4, action::SetFocus{Focus::Matches}},
                  {"inflections row", 1, 26, action::SetFocus{Focus::Inflections}},
              });
}

TEST(HitTest, ScrolledListsSelectTheItemDrawnUnderThePointer) {
  // 20 rows inside the matches border: with item 25 selected the list shows
  // items 6..25; 15 rows of the inflections list (13 inside) show 17..29.
  AppState state = make_state(30, 30);
  state.selected_match = 25;
  state.selected_inflection = 29;
  ViewCache view = normal_view(FRAME);
  expect_hits(view, state,
              {
                  {"first shown match", 1, 4, action::SelectMatch{6}},
                  {"last shown match", 1, 23, action::SelectMatch{25}},
                  {"first shown inflection", 1, 26, action::SelectInflection{17}},
                  {"last shown inflection", 1, 38, action::SelectInflection{29}},
              });
}

TEST(HitTest, LinksFollowTheEntryScroll) {
  AppState state = make_state(1, 0);
  state.entry_scroll = 5;
  ViewCache view = normal_view(FRAME);
  view.line_links.resize(8);
  view.line_links[0] = {{0, 10, "wrong"}};
  view.line_links[5] = {{0, 3, "kala"}, {4, 8, "talo"}};
  expect_hits(view, state,
              {
                  {"first link", 41, 1, action::SetQuery{"kala"}},
                  {"between links", 44, 1, std::nullopt},
                  {"second link", 45, 1, action::SetQuery{"talo"}},
                  {"line 6", 41, 2, std::nullopt},
              });
}

TEST(HitTest, FullscreenEntryHasOnlyLinksAndTheTitle) {
  AppState state = make_state(3, 2);
  state.fullscreen = true;
  ViewCache view;  // the fullscreen frame records only the entry pane
  view.frame_area = FRAME;
  view.entry_rect = {0, 3, 100, 37};
  view.line_links = {{{0, 4, "kala"}}};
  expect_hits(view, state,
              {
                  {"link", 1, 4, action::SetQuery{"kala"}},
                  {"title", 5, 3, action::ToggleFullscreen{}},
                  {"where the matches list would be", 5, 10, std::nullopt},
                  {"search box", 5, 1, std::nullopt},
              });
  EXPECT_FALSE(begin_divider_drag(view, state, 40, 10));
}

TEST(HitTest, NothingWhileADocumentIsShown) {
  AppState state = make_state(3, 2);
  state.legal_document = 2;
  // Even with the rectangles of an earlier normal frame still recorded.
  ViewCache view = normal_view(FRAME);
  view.line_links = {{{0, 50, "kala"}}};
  for (uint16_t row = 0; row < 40; ++row) {
    for (uint16_t column = 0; column < 100; ++column) {
      ASSERT_EQ(hit_test(view, state, column, row), std::nullopt) << column << "," << row;
    }
  }
}

// Without the inflections list the matches pane reaches down to row 39, so row 30 is an empty row
// of that pane although the stale rectangle covers it too.
TEST(HitTest, WithoutTheInflectionsList) {
  AppState state = make_state(1, 0, false);
  ViewCache view = normal_view(FRAME, {}, false);
  view.inflections_rect = {0, 25, 40, 15};  // stale; not looked at
  expect_hits(view, state,
              {
                  {"matches row", 1, 4, action::SelectMatch{0}},
                  {"where inflections were", 1, 30, action::SetFocus{Focus::Matches}},
              });
}

}  // namespace
}  // namespace vortelo

/*
 * Checks in numbers how the frame is divided into panes. split_columns cuts an area into the left
 * column and the entry, and split_left_column then cuts that left column into search box, matches
 * and, if wanted, inflections. Both take a LayoutConfig of two percentages, the column one first.
 */
#include "view/pane_layout.h"

#include <gtest/gtest.h>

namespace vortelo {
namespace {

using tui::Rect;

TEST(SplitColumns, WidthTable) {
  struct Case {
    uint16_t width;
    uint16_t left_pct;
    uint16_t left;
    uint16_t entry;
  };
  // From a width of 40 on, the percentage is held to 10..90, then the left column to at least 16
  // and the entry to at least 24: 90 percent of 200 is 180, lowered to 176. Below 40 the area is
  // halved, 39 into 19 and 20. At 65535 the product with the percentage no longer fits in 16 bits.
  const Case cases[] = {
      {0, 40, 0, 0},     {1, 40, 0, 1},       {30, 40, 15, 15},         {39, 40, 19, 20},
      {40, 10, 16, 24},  {40, 40, 16, 24},    {40, 90, 16, 24},         {50, 10, 16, 34},
      {100, 40, 40, 60}, {120, 40, 48, 72},   {200, 90, 176, 24},       {39, 90, 19, 20},
      {100, 0, 16, 84},  {100, 5000, 76, 24}, {65535, 90, 58981, 6554},
  };
  for (const auto& c : cases) {
    const auto split = split_columns({c.left_pct, 60}, Rect{0, 0, c.width, 7});
    EXPECT_EQ(split.left.width, c.left) << c.width << " at " << c.left_pct;
    EXPECT_EQ(split.entry.width, c.entry) << c.width << " at " << c.left_pct;
  }
}

TEST(SplitColumns, OutOfRangePercentagesActAsTheirBounds) {
  // 300 is the width that tells: at 60 and 100 the minimum pane widths already hide the difference
  // between 0 and 10 percent.
  for (uint16_t width : {60, 100, 300}) {
    const Rect area{0, 0, width, 10};
    EXPECT_EQ(split_columns({0, 60}, area).left.width, split_columns({10, 60}, area).left.width);
    EXPECT_EQ(split_columns({5000, 60}, area).left.width, split_columns({90, 60}, area).left.width);
  }
}

TEST(SplitColumns, ColumnsAbutInsideAnOffsetArea) {
  const auto split = split_columns({40, 60}, Rect{5, 2, 100, 30});
  EXPECT_EQ(split.left, (Rect{5, 2, 40, 30}));
  EXPECT_EQ(split.entry, (Rect{45, 2, 60, 30}));
}

TEST(SplitLeftColumn, HeightTable) {
  struct Case {
    uint16_t height;
    uint16_t matches_pct;
    uint16_t search;
    uint16_t matches;
    uint16_t inflections;
  };
  // The search box takes up to 3 rows and the percentage applies to the rest: at height 24, 60
  // percent of 21 gives 12 and leaves 9. Each list keeps 3 rows once there are 6 to share.
  const Case cases[] = {
      {0, 60, 0, 0, 0},     {2, 60, 2, 0, 0},   {3, 60, 3, 0, 0},    {4, 60, 3, 0, 1},
      {8, 60, 3, 2, 3},     {9, 60, 3, 3, 3},   {10, 60, 3, 4, 3},   {24, 10, 3, 3, 18},
      {24, 60, 3, 12, 9},   {24, 90, 3, 18, 3}, {40, 60, 3, 22, 15}, {24, 0, 3, 3, 18},
      {24, 5000, 3, 18, 3},
  };
  for (const auto& c : cases) {
    const Rect column{0, 0, 30, c.height};
    const auto split = split_left_column({40, c.matches_pct}, column, true);
    EXPECT_EQ(split.search.height, c.search) << c.height << " at " << c.matches_pct;
    EXPECT_EQ(split.matches.height, c.matches) << c.height << " at " << c.matches_pct;
    ASSERT_TRUE(split.inflections.has_value());
    EXPECT_EQ(split.inflections->height, c.inflections) << c.height << " at " << c.matches_pct;
    // The panes follow one another without gap or overlap.
    EXPECT_EQ(split.matches.y, split.search.y + split.search.height);
    EXPECT_EQ(split.inflections->y, split.matches.y + split.matches.height);
  }
}

TEST(SplitLeftColumn, WithoutInflectionsMatchesTakeTheRest) {
  for (uint16_t pct : {10, 60, 90}) {
    const auto split = split_left_column({40, pct}, Rect{0, 0, 48, 40}, false);
    EXPECT_EQ(split.matches, (Rect{0, 3, 48, 37}));
    EXPECT_FALSE(split.inflections.has_value());
  }
}

TEST(Layout, WholeFrameOf120By40) {
  const LayoutConfig config{40, 60};
  const auto cols = split_columns(config, Rect{0, 0, 120, 40});
  EXPECT_EQ(cols.left, (Rect{0, 0, 48, 40}));
  EXPECT_EQ(cols.entry, (Rect{48, 0, 72, 40}));
  const auto left = split_left_column(config, cols.left, true);
  EXPECT_EQ(left.search, (Rect{0, 0, 48, 3}));
  EXPECT_EQ(left.matches, (Rect{0, 3, 48, 22}));
  ASSERT_TRUE(left.inflections.has_value());
  EXPECT_EQ(*left.inflections, (Rect{0, 25, 48, 15}));
}

}  // namespace
}  // namespace vortelo

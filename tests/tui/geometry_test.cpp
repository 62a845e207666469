#include <gtest/gtest.h>

#include "tui/rect.h"
#include "tui/split.h"

namespace vortelo::tui {
namespace {

TEST(Rect, InnerTakesOneCellOffEachSideOrGivesTheZeroRectangle) {
  EXPECT_EQ((Rect{3, 4, 10, 5}.inner()), (Rect{4, 5, 8, 3}));
  EXPECT_EQ((Rect{3, 4, 2, 2}.inner()), (Rect{4, 5, 0, 0}));
  EXPECT_EQ((Rect{3, 4, 1, 5}.inner()), Rect{});
  EXPECT_EQ((Rect{3, 4, 5, 1}.inner()), Rect{});
}

TEST(Rect, ContainsSaturatesAtTheScreenEdge) {
  const Rect r{10, 20, 3, 2};
  EXPECT_TRUE(r.contains(10, 20));
  EXPECT_TRUE(r.contains(12, 21));
  EXPECT_FALSE(r.contains(13, 20));
  EXPECT_FALSE(r.contains(10, 22));
  EXPECT_FALSE(r.contains(9, 20));
  EXPECT_FALSE((Rect{10, 20, 0, 5}.contains(10, 20)));
  // x + width passes 65535: the sum stops there, so the last column is out.
  const Rect edge{65530, 0, 100, 1};
  EXPECT_TRUE(edge.contains(65534, 0));
  EXPECT_FALSE(edge.contains(65535, 0));
}

TEST(SplitVertical, LengthThenMin) {
  struct Case {
    std::uint16_t height;
    std::uint16_t first;
    std::uint16_t second;
  };
  for (const Case c : {Case{20, 3, 17}, Case{3, 3, 0}, Case{2, 2, 0}, Case{0, 0, 0}}) {
    const auto parts =
        split_vertical(Rect{5, 7, 30, c.height}, {Constraint::length(3), Constraint::min(0)});
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], (Rect{5, 7, 30, c.first})) << c.height;
    EXPECT_EQ(parts[1], (Rect{5, static_cast<std::uint16_t>(7 + c.first), 30, c.second}))
        << c.height;
  }
}

TEST(SplitVertical, LeftoverRowsAreSharedByTheMinPieces) {
  const auto parts = split_vertical(
      Rect{0, 0, 4, 10}, {Constraint::min(1), Constraint::length(2), Constraint::min(3)});
  EXPECT_EQ(parts[0], (Rect{0, 0, 4, 3}));
  EXPECT_EQ(parts[1], (Rect{0, 3, 4, 2}));
  EXPECT_EQ(parts[2], (Rect{0, 5, 4, 5}));
}

}  // namespace
}  // namespace vortelo::tui

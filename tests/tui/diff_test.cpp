#include "tui/diff.h"

#include <gtest/gtest.h>

#include "tui/buffer.h"

namespace vortelo::tui {
namespace {

const Style PLAIN{};

Buffer blank(std::uint16_t w, std::uint16_t h) {
  return Buffer(Rect{0, 0, w, h});
}

TEST(Diff, WritesOnlyChangedCellsMovingTheCursorOnlyOverGaps) {
  const Buffer before = blank(6, 2);
  Buffer after = blank(6, 2);
  after.set_string(1, 0, "ab", PLAIN);
  after.set_string(4, 0, "c", PLAIN);
  after.set_string(0, 1, "d", PLAIN);
  EXPECT_EQ(diff_bytes(before, after, true), "\x1b[1;2Hab\x1b[1;5Hc\x1b[2;1Hd");
  EXPECT_EQ(diff_bytes(after, after, true), "");
}

TEST(Diff, DoesNotTrustTheCursorAfterTheLastColumn) {
  const Buffer before = blank(3, 2);
  Buffer after = blank(3, 2);
  after.set_string(0, 0, "abc", PLAIN);
  after.set_string(0, 1, "d", PLAIN);
  EXPECT_EQ(diff_bytes(before, after, true), "\x1b[1;1Habc\x1b[2;1Hd");
}

TEST(Diff, StyleChangesAreOneSgrEachAndEndReset) {
  Buffer before = blank(4, 1);
  before.set_string(0, 0, "abcd", PLAIN);
  Buffer after = before;
  after.set_string(1, 0, "b", Style{.fg = Color::Red, .add_modifier = Modifier::Bold});
  after.set_string(2, 0, "c", Style{.fg = Color::Red});
  after.set_string(3, 0, "d", Style{.bg = Color::DarkGray});
  EXPECT_EQ(diff_bytes(before, after, true), "\x1b[1;2H\x1b[1;31mb\x1b[22mc\x1b[39;100md\x1b[0m");
}

TEST(Diff, WithoutColoursOnlyAttributesAreWritten) {
  Buffer before = blank(3, 1);
  before.set_string(0, 0, "abc", PLAIN);
  Buffer after = before;
  after.set_string(0, 0, "a", Style{.fg = Color::Cyan});  // colour only: nothing to write
  after.set_string(1, 0, "b", Style{.fg = Color::Cyan, .add_modifier = Modifier::Reversed});
  EXPECT_EQ(diff_bytes(before, after, false), "\x1b[1;2H\x1b[7mb\x1b[0m");
}

TEST(Diff, EndingOneOfBoldAndDimKeepsTheOther) {
  const Buffer before = blank(2, 1);
  Buffer after = blank(2, 1);
  after.set_string(0, 0, "x", Style{.add_modifier = Modifier::Bold | Modifier::Dim});
  after.set_string(1, 0, "y", Style{.add_modifier = Modifier::Dim});
  // 22 ends both, so dim is asked for again.
  EXPECT_EQ(diff_bytes(before, after, true), "\x1b[1;1H\x1b[1;2mx\x1b[22;2my\x1b[0m");
}

TEST(Diff, UnderlineColourUsesThePaletteIndex) {
  const Buffer before = blank(1, 1);
  Buffer after = blank(1, 1);
  after.set_string(0, 0, "u",
                   Style{.underline_color = Color::Red, .add_modifier = Modifier::Underlined});
  EXPECT_EQ(diff_bytes(before, after, true), "\x1b[1;1H\x1b[4;58;5;1mu\x1b[0m");
}

TEST(Diff, WideCharacters) {
  Buffer narrow = blank(4, 1);
  narrow.set_string(0, 0, "abcd", PLAIN);
  Buffer wide = narrow;
  wide.set_string(0, 0, "日", PLAIN);
  // The wide character covers b; c and d stay.
  EXPECT_EQ(diff_bytes(narrow, wide, true), "\x1b[1;1H日");
  // Back to narrow: both cells it covered are written again.
  EXPECT_EQ(diff_bytes(wide, narrow, true), "\x1b[1;1Hab");

  // The cursor after a wide character stands two cells on.
  Buffer two = blank(4, 1);
  two.set_string(0, 0, "日x", PLAIN);
  EXPECT_EQ(diff_bytes(blank(4, 1), two, true), "\x1b[1;1H日x");
}

TEST(Diff, AfterAResizeEverythingIsComparedWithABlankScreen) {
  Buffer small = blank(2, 1);
  small.set_string(0, 0, "ab", PLAIN);
  Buffer large = blank(3, 2);
  large.set_string(0, 0, "ab", PLAIN);
  large.set_string(1, 1, "c", PLAIN);
  EXPECT_EQ(diff_bytes(small, large, true), "\x1b[1;1Hab\x1b[2;2Hc");
}

}  // namespace
}  // namespace vortelo::tui

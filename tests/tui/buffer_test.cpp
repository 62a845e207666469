#include <gtest/gtest.h>

#include "cell_looks.h"
#include "tui/buffer.h"
#include "tui/grapheme.h"
#include "tui/style.h"

namespace vortelo::tui {
namespace {

using testing::text_rows;

TEST(DisplayWidth, CountsCellsPerGrapheme) {
  struct Case {
    const char* text;
    std::size_t width;
  };
  for (const Case c : {
           Case{"abc", 3}, Case{"äiti", 4},
           Case{"e\u0301", 1},   // combining acute accent joins its base letter
           Case{"日本", 4},      // wide characters
           Case{"a\tb", 2},      // control characters take nothing
           Case{"\xff", 1},      // an invalid byte shows as one replacement character
           Case{"👍🏽", 2},  // emoji with a skin-tone modifier is one wide grapheme
       }) {
    EXPECT_EQ(display_width(c.text), c.width) << c.text;
  }
}

TEST(FittingPrefix, EndsWithTheGraphemeThatPassesTheWidth) {
  struct Case {
    std::string_view text;
    std::size_t cells;
    std::size_t bytes;
  };
  for (const Case c : {
           Case{"abcdef", 3, 4}, Case{"abc", 3, 3}, Case{"abc", 10, 3}, Case{"", 2, 0},
           Case{"abc", 0, 1}, Case{"日本語", 3, 6},  // the wide grapheme that passes is kept whole
           Case{"e\u0301e\u0301e", 1, 6},            // a combining mark stays with its letter
           Case{"\xff\xfe\xfd", 1, 2},               // each invalid byte is one cell
           Case{"a\tb\tc", 1, 3},                    // controls take no cell
       }) {
    EXPECT_EQ(fitting_prefix(c.text, c.cells), c.bytes) << c.text << " in " << c.cells;
  }
}

// The search box draws only the fitting front of a long query: it must look
// exactly as the whole query drawn and cut at the border.
TEST(FittingPrefix, DrawsLikeTheWholeText) {
  const std::string long_text(5000, 'x');
  for (const std::string_view text : {
           std::string_view(long_text),
           std::string_view("\u0301\u0301abcdefgh"),
           std::string_view("ab日本語日本語"),
           std::string_view("a\x1b\x1b\x1b"
                            "bcdefghij"),
           std::string_view("\xff"
                            "ab\xc3\xa4\xe2\x82"
                            "cdefgh"),
           std::string_view("🇫🇮🇫🇮🇫🇮🇫🇮"),
       }) {
    for (std::uint16_t width = 0; width <= 8; ++width) {
      Buffer whole(Rect{0, 0, 10, 1});
      Buffer part(Rect{0, 0, 10, 1});
      whole.set_line(0, 0, Line::raw("> " + std::string(text)), width);
      const std::string_view front = text.substr(0, fitting_prefix(text, width));
      part.set_line(0, 0, Line::raw("> " + std::string(front)), width);
      EXPECT_EQ(text_rows(part), text_rows(whole)) << text << " in " << width;
    }
  }
}

TEST(SetString, CutsAtMaxWidthAndAtTheAreaEdge) {
  Buffer b(Rect{0, 0, 6, 2});
  EXPECT_EQ(b.set_string(1, 0, "abcdefgh", Style{}), 6);
  EXPECT_EQ(b.set_string(0, 1, "abcdef", Style{}, 3), 3);
  EXPECT_EQ(text_rows(b), (std::vector<std::string>{" abcde", "abc   "}));
}

TEST(SetString, WideGraphemesTakeTwoCellsAndNeverHangOverTheEdge) {
  Buffer b(Rect{0, 0, 5, 1});
  // The third wide character would need columns 4 and 5: it is left out.
  EXPECT_EQ(b.set_string(0, 0, "日本語", Style{}), 4);
  EXPECT_EQ(b.cell(0, 0).symbol, "日");
  EXPECT_TRUE(b.cell(1, 0).is_continuation());
  EXPECT_EQ(b.cell(2, 0).symbol, "本");
  EXPECT_EQ(b.cell(4, 0).symbol, " ");
  EXPECT_EQ(row_text(b, 0), "日本 ");
}

TEST(SetString, OverwritingHalfOfAWideGraphemeBlanksTheOtherHalf) {
  Buffer b(Rect{0, 0, 4, 2});
  b.set_string(0, 0, "日本", Style{});
  b.set_string(1, 0, "x", Style{});  // right half of 日
  b.set_string(0, 1, "日本", Style{});
  b.set_string(2, 1, "y", Style{});  // left half of 本
  EXPECT_EQ(text_rows(b), (std::vector<std::string>{" x本", "日y "}));
}

TEST(SetString, SkipsControlsAndReplacesInvalidBytes) {
  Buffer b(Rect{0, 0, 6, 1});
  b.set_string(0, 0, "a\x1b[31mb\xc3", Style{});
  // ESC is dropped, its printable tail stays text; the cut-off UTF-8 byte
  // becomes U+FFFD.
  EXPECT_EQ(row_text(b, 0), "a[31mb");
  b.set_string(0, 0, "\xc3x", Style{});
  EXPECT_EQ(b.cell(0, 0).symbol, "\uFFFD");
  EXPECT_EQ(b.cell(1, 0).symbol, "x");
}

TEST(Style, DrawingChangesOnlyWhatTheStyleSets) {
  Cell c;
  c.apply(Style{.fg = Color::Red, .add_modifier = Modifier::Bold | Modifier::Underlined});
  c.apply(Style{.bg = Color::Yellow, .sub_modifier = Modifier::Underlined});
  EXPECT_EQ(c.fg, Color::Red);
  EXPECT_EQ(c.bg, Color::Yellow);
  EXPECT_EQ(c.modifiers, Modifiers(Modifier::Bold));
  c.apply(Style{});
  EXPECT_EQ(c.fg, Color::Red);
  EXPECT_EQ(c.modifiers, Modifiers(Modifier::Bold));
}

TEST(Style, PatchLetsTheUpperStyleWin) {
  const Style base{
      .fg = Color::DarkGray, .add_modifier = Modifier::Dim, .sub_modifier = Modifier::Underlined};
  const Style link{.add_modifier = Modifier::Underlined, .sub_modifier = Modifier::Dim};
  const Style both = patch(base, link);
  EXPECT_EQ(both.fg, Color::DarkGray);
  EXPECT_EQ(both.add_modifier, Modifiers(Modifier::Underlined));
  EXPECT_EQ(both.sub_modifier, Modifiers(Modifier::Dim));
}

TEST(SetLine, SpanStylesLieOverTheLineStyle) {
  Buffer b(Rect{0, 0, 8, 1});
  const Line line{{Span::raw("ab"), Span::styled("cd", Style{.fg = Color::Cyan})},
                  Style{.fg = Color::Yellow, .add_modifier = Modifier::Bold}};
  EXPECT_EQ(b.set_line(1, 0, line), 5);
  const std::vector<testing::Look> legend{{'y', Color::Yellow, Modifier::Bold},
                                          {'c', Color::Cyan, Modifier::Bold}};
  EXPECT_EQ(testing::look_rows(b, legend), (std::vector<std::string>{".yycc..."}));
}

TEST(SetLine, AWideGraphemeThatDoesNotFitEndsTheLine) {
  Buffer b(Rect{0, 0, 3, 1});
  b.set_line(0, 0, Line{{Span::raw("a日"), Span::raw("b")}, {}}, 2);
  // "b" would fit in the cell 日 left free, but it comes after it.
  EXPECT_EQ(row_text(b, 0), "a  ");
}

}  // namespace
}  // namespace vortelo::tui

/*
 * Checks how the legal texts are wrapped and drawn. wrap_document is tested on its own first, and
 * its output then serves as the yardstick for the viewer tests, which render into an in-memory
 * buffer through draw and compare title, rows and scroll.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/legal.h"
#include "text/utf8.h"
#include "tui/buffer.h"
#include "tui/frame.h"
#include "view/legal_viewer.h"
#include "view/wrap_document.h"

namespace vortelo {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapDocument, Cases) {
  struct Case {
    const char* name;
    std::string_view text;
    uint16_t width;
    Lines want;
  };
  // With an indent of 2, width 4 repeats the indent on continuation lines and width 3 drops it. At
  // width 9 the line "  - aaa" has no room for " bbb", and "  bbb ccc" then fills the nine columns
  // exactly.
  const Case cases[] = {
      {"fits", "a b c\n", 80, {"a b c"}},
      {"spaces collapse", "  one  two \t three  \n", 80, {"  one two three"}},
      {"unicode white space separates", "a\u00a0b\u3000c", 80, {"a b c"}},
      {"wraps at the width", "alpha beta gamma", 10, {"alpha beta", "gamma"}},
      {"indent continues", "  - aaa bbb ccc\n", 9, {"  - aaa", "  bbb ccc"}},
      {"width 0 acts as 1", "  ab c\n", 0, {"a", "b", "c"}},
      {"indent dropped at 3", "  abcd", 3, {"abc", "d"}},
      {"indent kept at 4", "  abcd", 4, {"  ab", "  cd"}},
      {"long word cut, last piece goes on", "xx abcdefghij k", 4, {"xx", "abcd", "efgh", "ij k"}},
      {"characters, not bytes", "ää öö —…", 2, {"ää", "öö", "—…"}},
      {"blank lines stay", "a\n\n   \nb\n", 80, {"a", "", "", "b"}},
      {"carriage returns before line feeds", "a\r\nb\r\n", 80, {"a", "b"}},
      {"no final line feed", "a", 80, {"a"}},
      {"empty text", "", 80, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrap_document(c.text, c.width), c.want) << c.name;
}

struct Drawn {
  tui::Buffer buffer;
  uint16_t scroll;
};

// render_legal_viewer lowers the scroll through its reference argument, so the requested value is
// copied into the result first and the field ends up with what the viewer left there.
Drawn draw(std::size_t document, uint16_t width, uint16_t height, uint16_t scroll) {
  const tui::Rect area{0, 0, width, height};
  Drawn out{tui::Buffer(area), scroll};
  tui::Frame frame(out.buffer);
  render_legal_viewer(frame, out.scroll, document, area);
  return out;
}

TEST(LegalViewer, TitleFitsTheWholeWidth) {
  struct Case {
    uint16_t width;
    std::string_view title;
  };
  // The full title has 54 cells and needs two more for the corners, hence 56. The middle form has
  // 32 and needs 34, the short one 9 and needs 11; at 10 even that is cut.
  const Case cases[] = {
      {80, " Privacy Policy  ·  Tab: next document  ·  Esc: close "},
      {56, " Privacy Policy  ·  Tab: next document  ·  Esc: close "},
      {55, " Privacy Policy  ·  Tab  ·  Esc "},
      {34, " Privacy Policy  ·  Tab  ·  Esc "},
      {33, " Privacy "},
      {11, " Privacy "},
      {10, " Privacy"},
  };
  for (const auto& c : cases) {
    const Drawn d = draw(1, c.width, 4, 0);
    EXPECT_TRUE(tui::row_text(d.buffer, 0).starts_with("┌" + std::string(c.title)))
        << c.width << ": " << tui::row_text(d.buffer, 0);
  }
}

TEST(LegalViewer, DrawsTheWrappedTextScrolled) {
  const Drawn top = draw(0, 40, 6, 0);
  EXPECT_EQ(tui::row_text(top.buffer, 1), "│Vortelo License Agreement             │");
  EXPECT_EQ(tui::row_text(top.buffer, 2), "│=========================             │");
  EXPECT_EQ(tui::row_text(top.buffer, 5), "└──────────────────────────────────────┘");
  const Lines lines = wrap_document(LEGAL_DOCUMENTS[0].content, 38);
  const Drawn scrolled = draw(0, 40, 6, 4);
  EXPECT_EQ(scrolled.scroll, 4);
  std::string want = "│" + lines[4];
  // The padding is counted in characters because "│" takes several bytes; 39 is the width of 40
  // without the right border.
  want += std::string(39 - count_chars(want), ' ') + "│";
  EXPECT_EQ(tui::row_text(scrolled.buffer, 1), want);
}

TEST(LegalViewer, ScrollIsLoweredToTheLastPage) {
  struct Case {
    uint16_t width, height, scroll;
    uint16_t inner_width, inner_height;
  };
  const Case cases[] = {
      {80, 10, 65535, 78, 8}, {80, 10, 0, 78, 8},  {300, 300, 7, 298, 298}, {80, 2, 65535, 78, 0},
      {2, 10, 65535, 0, 8},   {1, 1, 65535, 0, 0}, {30, 20, 65535, 28, 18},
  };
  for (std::size_t doc = 0; doc < LEGAL_DOCUMENTS.size(); ++doc) {
    for (const auto& c : cases) {
      const std::size_t count = wrap_document(LEGAL_DOCUMENTS[doc].content, c.inner_width).size();
      // With no rows inside the border, as at height 2, the last position is the line count
      // itself.
      const std::size_t last = count > c.inner_height ? count - c.inner_height : 0;
      const Drawn d = draw(doc, c.width, c.height, c.scroll);
      EXPECT_EQ(d.scroll, std::min<std::size_t>(c.scroll, last))
          << doc << " at " << c.width << "x" << c.height;
    }
  }
}

}  // namespace
}  // namespace vortelo

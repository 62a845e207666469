#include <gtest/gtest.h>

#include "cell_looks.h"
#include "tui/block.h"
#include "tui/frame.h"
#include "tui/list.h"
#include "tui/paragraph.h"

namespace vortelo::tui {
namespace {

using testing::Look;
using testing::look_rows;
using testing::text_rows;
using Rows = std::vector<std::string>;

const Style CYAN{.fg = Color::Cyan};
const Style REVERSED{.add_modifier = Modifier::Reversed};

TEST(Block, BordersAndATitleCutWhereTheTopBorderEnds) {
  Buffer b(Rect{0, 0, 12, 4});
  Frame frame(b);
  frame.render_widget(Block{.title = Line::raw(" matches (type) "), .border_style = CYAN},
                      Rect{1, 0, 10, 3});
  EXPECT_EQ(text_rows(b), (Rows{
                              " ┌ matches┐ ",
                              " │        │ ",
                              " └────────┘ ",
                              "            ",
                          }));
  // The title shows in the border's colour.
  EXPECT_EQ(look_rows(b, {Look{'c', Color::Cyan}}), (Rows{
                                                        ".cccccccccc.",
                                                        ".c........c.",
                                                        ".cccccccccc.",
                                                        "............",
                                                    }));
}

TEST(Block, TitleStylesLieOverTheBorderStyle) {
  Buffer b(Rect{0, 0, 8, 2});
  Line title{{Span::styled("ab", Style{.add_modifier = Modifier::Bold})}, {}};
  render(Block{.title = title, .border_style = CYAN}, Rect{0, 0, 8, 2}, b);
  EXPECT_EQ(look_rows(b, {Look{'c', Color::Cyan}, Look{'B', Color::Cyan, Modifier::Bold}}),
            (Rows{"cBBccccc", "cccccccc"}));
}

TEST(Block, TinyAreasDrawWhatFits) {
  Buffer b(Rect{0, 0, 3, 2});
  render(Block{.title = Line::raw("t")}, Rect{0, 0, 2, 2}, b);
  render(Block{}, Rect{2, 0, 1, 1}, b);
  EXPECT_EQ(text_rows(b), (Rows{"┌┐┌", "└┘ "}));
}

TEST(Paragraph, ScrollsDownAndCutsLinesAtTheRightBorder) {
  Buffer b(Rect{0, 0, 8, 4});
  Paragraph p{
      .text = Text::raw("line one\ntwo\nthree is long\nfour\n"), .block = Block{}, .scroll = 1};
  render(p, b.area(), b);
  EXPECT_EQ(text_rows(b), (Rows{
                              "┌──────┐",
                              "│two   │",
                              "│three │",
                              "└──────┘",
                          }));
}

TEST(Paragraph, ScrollPastTheEndShowsNothingAndStylesStackPerCell) {
  Buffer b(Rect{0, 0, 6, 2});
  Text text = Text::from_lines({Line{{Span::raw("a"), Span::styled("b", CYAN)},
                                     Style{.add_modifier = Modifier::Underlined}}});
  text.style = Style{.fg = Color::Red};
  render(Paragraph{.text = text, .style = Style{.add_modifier = Modifier::Dim}}, b.area(), b);
  const Modifiers dim_ul = Modifier::Dim | Modifier::Underlined;
  EXPECT_EQ(look_rows(b, {Look{'d', Color::Reset, Modifier::Dim}, Look{'r', Color::Red, dim_ul},
                          Look{'c', Color::Cyan, dim_ul}}),
            (Rows{"rcdddd", "dddddd"}));

  Buffer scrolled(Rect{0, 0, 6, 2});
  render(Paragraph{.text = text, .scroll = 5}, scrolled.area(), scrolled);
  EXPECT_EQ(text_rows(scrolled), (Rows{"      ", "      "}));
}

List three_items() {
  return List{.items = {Line::raw("alpha"), Line::raw("beta"), Line::raw("gamma")},
              .block = Block{},
              .highlight_style = REVERSED,
              .highlight_symbol = "> "};
}

TEST(List, SelectedRowGetsTheSymbolAndHighlightOthersAreIndented) {
  Buffer b(Rect{0, 0, 9, 5});
  ListState state{.selected = 1};
  Frame(b).render_stateful_widget(three_items(), b.area(), state);
  EXPECT_EQ(text_rows(b), (Rows{
                              "┌───────┐",
                              "│  alpha│",
                              "│> beta │",
                              "│  gamma│",
                              "└───────┘",
                          }));
  EXPECT_EQ(look_rows(b, {Look{'R', Color::Reset, Modifier::Reversed}}), (Rows{
                                                                             ".........",
                                                                             ".........",
                                                                             ".RRRRRRR.",
                                                                             ".........",
                                                                             ".........",
                                                                         }));
}

TEST(List, WithoutSelectionRowsStartAtTheBorder) {
  Buffer b(Rect{0, 0, 7, 3});
  ListState state;
  render(three_items(), b.area(), b, state);
  EXPECT_EQ(text_rows(b), (Rows{"┌─────┐", "│alpha│", "└─────┘"}));
}

TEST(List, ScrollsSoThatTheSelectedRowIsShown) {
  Buffer b(Rect{0, 0, 9, 4});
  ListState state{.selected = 2};
  render(three_items(), b.area(), b, state);
  EXPECT_EQ(state.offset, 1u);
  EXPECT_EQ(text_rows(b), (Rows{
                              "┌───────┐",
                              "│  beta │",
                              "│> gamma│",
                              "└───────┘",
                          }));
}

TEST(ListFirstShownRow, MovesTheOffsetJustEnoughToShowTheSelection) {
  struct Case {
    std::size_t offset;
    std::optional<std::size_t> selected;
    std::size_t count;
    std::size_t rows;
    std::size_t first;
  };
  const Case cases[] = {
      {0, std::nullopt, 10, 3, 0},   // nothing selected: the offset stands
      {0, 2, 10, 3, 0},              // already in view
      {0, 3, 10, 3, 1},              // just below: one row down
      {0, 9, 10, 3, 7},              // the last item ends the view
      {5, 2, 10, 3, 2},              // above the view: it becomes the first row
      {0, 50, 10, 3, 7},             // a selection past the end counts as the last item
      {20, std::nullopt, 10, 3, 9},  // an offset past the end is held to the last item
      {0, 4, 0, 3, 0},               // empty list
      {0, 4, 10, 0, 0},              // no rows shown
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list_first_shown_row(ListState{c.selected, c.offset}, c.count, c.rows), c.first)
        << "offset " << c.offset << " selected " << c.selected.value_or(999) << " count " << c.count
        << " rows " << c.rows;
  }
}

TEST(List, EmptyListDrawsOnlyItsBlock) {
  Buffer b(Rect{0, 0, 4, 3});
  ListState state;
  List list = three_items();
  list.items.clear();
  render(list, b.area(), b, state);
  EXPECT_EQ(text_rows(b), (Rows{"┌──┐", "│  │", "└──┘"}));
}

}  // namespace
}  // namespace vortelo::tui

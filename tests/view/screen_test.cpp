/*
 * Draws screens into in-memory buffers and compares rows of text, styles of single cells and the
 * rectangles recorded in ViewCache. The tests build an AppState on a small shared dictionary,
 * change it mostly through apply or type, and pass it with a ViewCache to draw_screen or
 * render_entry_pane. Both objects are written to: clamped scroll positions go back into the state,
 * and rectangles, links and built lines into the view. Some tests reuse one view over several
 * draws to see what is kept.
 */
#include "view/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/fixture_dictionary.h"
#include "tui/buffer.h"
#include "view/legal_viewer.h"

namespace vortelo {
namespace {

using namespace vortelo::action;

// The four headwords and three forms are the "4 · 3" in the titles. "see koti" produces a link in
// the entry of "talo", and "taloton" shares that word's prefix so that one query can find two
// matches.
test::FixtureDescription small_dictionary(bool with_forms) {
  test::FixtureDescription d;
  d.headwords = {
      {"iso", {{"adjective", {"big"}}}},
      {"koti", {{"noun", {"home"}}}},
      {"talo", {{"noun", {"a house", "see koti"}}}},
      {"taloton", {{"adjective", {"homeless"}}}},
  };
  if (with_forms) d.forms = {{"kodit", {"koti"}}, {"talossa", {"talo"}}, {"talot", {"talo"}}};
  return d;
}

// Both dictionaries are loaded on the first call, whichever is asked for, and live until the
// program ends.
const test::OwnedDictionary& fixture(bool with_forms) {
  static const test::OwnedDictionary with =
      test::load_fixture_or_abort(small_dictionary(true), "screen fixture");
  static const test::OwnedDictionary without =
      test::load_fixture_or_abort(small_dictionary(false), "screen fixture");
  return with_forms ? with : without;
}

AppState fresh_state(bool with_forms = true) {
  return AppState(fixture(with_forms).glosses, fixture(with_forms).morph, LayoutConfig{});
}

// Sends one action per byte, so the text has to be ASCII. The cast keeps a byte above 127 from
// turning negative where char is signed.
void type(AppState& state, std::string_view text) {
  for (char c : text) state.apply(InsertChar{static_cast<unsigned char>(c)});
}

struct Drawn {
  tui::Buffer buffer;
  std::vector<std::string> rows;
};

// The state is not const because drawing stores clamped scroll positions in it. The view belongs
// to the caller, so a test can draw repeatedly with the same one. Each draw also checks that no
// cursor position was set.
Drawn draw(AppState& state, ViewCache& view, uint16_t width, uint16_t height) {
  Drawn drawn{tui::Buffer(tui::Rect{0, 0, width, height}), {}};
  tui::Frame frame(drawn.buffer);
  draw_screen(frame, state, view);
  EXPECT_FALSE(frame.cursor_position().has_value());
  for (uint16_t y = 0; y < height; ++y) drawn.rows.push_back(tui::row_text(drawn.buffer, y));
  return drawn;
}

void expect_rows(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  // A failed ASSERT leaves this helper, not the calling test; it keeps the loop from reading past
  // the end of got.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t y = 0; y < want.size(); ++y) EXPECT_EQ(got[y], want[y]) << "row " << y;
}

// 40 percent of 60 columns is 24, leaving 36 for the entry, whose title of 34 cells fits exactly
// between the corners. Of the 9 rows under the search box 60 percent is 5.4, so matches get 5 and
// inflections 4.
TEST(DrawScreen, NormalScreenBeforeTyping) {
  AppState state = fresh_state();
  ViewCache view;
  const Drawn drawn = draw(state, view, 60, 12);
  expect_rows(drawn.rows, {
                              "┌ vortelo 4 · 3 ───────┐┌ entry (click here to fullscreen) ┐",
                              "│>                     ││(type to search, Tab to switch)   │",
                              "└──────────────────────┘│                                  │",
                              "┌ matches ─────────────┐│                                  │",
                              "│                      ││                                  │",
                              "│                      ││                                  │",
                              "│                      ││                                  │",
                              "└──────────────────────┘│                                  │",
                              "┌ inflections ─────────┐│                                  │",
                              "│                      ││                                  │",
                              "│                      ││                                  │",
                              "└──────────────────────┘└──────────────────────────────────┘",
                          });
  EXPECT_EQ(view.frame_area, (tui::Rect{0, 0, 60, 12}));
  EXPECT_EQ(view.matches_rect, (tui::Rect{0, 3, 24, 5}));
  EXPECT_TRUE(view.has_inflections_pane);
  EXPECT_EQ(view.inflections_rect, (tui::Rect{0, 8, 24, 4}));
  EXPECT_EQ(view.entry_rect, (tui::Rect{24, 0, 36, 12}));
  // The placeholder is dark grey and has no link list.
  EXPECT_EQ(drawn.buffer.cell(25, 1).fg, tui::Color::DarkGray);
  EXPECT_TRUE(view.line_links.empty());
}

// "ta" is a prefix of two headwords and of two forms, so both lists have a selected and an
// unselected row to compare. The entry shows the selected match, with the linked word's own entry
// indented below the link.
TEST(DrawScreen, NormalScreenWithResults) {
  AppState state = fresh_state();
  ViewCache view;
  type(state, "ta");
  const Drawn drawn = draw(state, view, 60, 12);
  expect_rows(drawn.rows, {
                              "┌ vortelo 4 · 3 ───────┐┌ entry (click here to fullscreen) ┐",
                              "│> ta                  ││talo                              │",
                              "└──────────────────────┘│                                  │",
                              "┌ matches ─────────────┐│(noun)                            │",
                              "│> talo                ││- a house                         │",
                              "│  taloton             ││- see koti                        │",
                              "│                      ││  ~> koti (noun)                  │",
                              "└──────────────────────┘│      - home                      │",
                              "┌ inflections ─────────┐│                                  │",
                              "│> talossa  ~> talo    ││                                  │",
                              "│  talot  ~> talo      ││                                  │",
                              "└──────────────────────┘└──────────────────────────────────┘",
                          });
  const tui::Buffer& b = drawn.buffer;
  // The focused list: cyan border and title, its selected row reversed.
  EXPECT_EQ(b.cell(0, 3).fg, tui::Color::Cyan);
  EXPECT_EQ(b.cell(3, 3).fg, tui::Color::Cyan);
  EXPECT_TRUE(b.cell(1, 4).modifiers.contains(tui::Modifier::Reversed));
  // Column 22 is the last one inside the border: the highlight runs across the whole row, not just
  // the text.
  EXPECT_TRUE(b.cell(22, 4).modifiers.contains(tui::Modifier::Reversed));
  EXPECT_FALSE(b.cell(1, 5).modifiers.contains(tui::Modifier::Reversed));
  // The other list: dark grey border, selected row with the symbol only.
  EXPECT_EQ(b.cell(0, 8).fg, tui::Color::DarkGray);
  EXPECT_FALSE(b.cell(1, 9).modifiers.contains(tui::Modifier::Reversed));
  // Inflection rows: plain form, dark grey arrow, cyan base word.
  EXPECT_EQ(b.cell(3, 9).fg, tui::Color::Reset);
  // The columns follow from the row "│> talossa  ~> talo": the form starts at 3, the arrow at 12
  // and the base word at 15.
  EXPECT_EQ(b.cell(12, 9).fg, tui::Color::DarkGray);
  EXPECT_EQ(b.cell(15, 9).fg, tui::Color::Cyan);
  // The search box and the entry pane have no colours of their own.
  EXPECT_EQ(b.cell(0, 0).fg, tui::Color::Reset);
  EXPECT_EQ(b.cell(3, 1).fg, tui::Color::Reset);
  EXPECT_EQ(b.cell(24, 0).fg, tui::Color::Reset);
  // The entry's lines bring their styles; the link is underlined and its
  // columns are recorded for the mouse.
  EXPECT_EQ(b.cell(25, 1).fg, tui::Color::Cyan);
  EXPECT_TRUE(b.cell(25, 1).modifiers.contains(tui::Modifier::Bold));
  EXPECT_EQ(b.cell(25, 3).fg, tui::Color::Yellow);
  // The entry's text starts at column 25, so "koti" in "- see koti" begins at 25 + 6 = 31, and
  // column 30 is the space before it.
  EXPECT_TRUE(b.cell(31, 5).modifiers.contains(tui::Modifier::Underlined));
  EXPECT_FALSE(b.cell(30, 5).modifiers.contains(tui::Modifier::Underlined));
  ASSERT_EQ(view.line_links.size(), view.cached_lines.size());
  EXPECT_EQ(view.line_links[4], (std::vector<LineLink>{{6, 10, "koti"}}));

  // Focus moved: the colours and the highlight change sides.
  state.apply(Tab{});
  const Drawn tabbed = draw(state, view, 60, 12);
  EXPECT_EQ(tabbed.buffer.cell(0, 3).fg, tui::Color::DarkGray);
  EXPECT_FALSE(tabbed.buffer.cell(1, 4).modifiers.contains(tui::Modifier::Reversed));
  EXPECT_EQ(tabbed.buffer.cell(0, 8).fg, tui::Color::Cyan);
  EXPECT_TRUE(tabbed.buffer.cell(1, 9).modifiers.contains(tui::Modifier::Reversed));
}

TEST(DrawScreen, EntryFullscreen) {
  AppState state = fresh_state();
  ViewCache view;
  type(state, "talo");
  // This normal frame fills the view first, so that the checks below can tell what a fullscreen
  // frame resets from what it leaves.
  draw(state, view, 60, 12);
  state.apply(ToggleFullscreen{});
  const Drawn drawn = draw(state, view, 40, 8);
  expect_rows(drawn.rows, {
                              "┌ vortelo 4 · 3 · ctrl+l: legal ───────┐",
                              "│> talo                                │",
                              "└──────────────────────────────────────┘",
                              "┌ entry (click here to return) ────────┐",
                              "│talo                                  │",
                              "│                                      │",
                              "│(noun)                                │",
                              "└──────────────────────────────────────┘",
                          });
  EXPECT_EQ(view.entry_rect, (tui::Rect{0, 3, 40, 5}));
  EXPECT_EQ(view.matches_rect, tui::Rect{});
  // This flag is what counts: inflections_rect still holds old coordinates, so code that reads the
  // rectangle has to check the flag first.
  EXPECT_FALSE(view.has_inflections_pane);
  EXPECT_EQ(view.inflections_rect, (tui::Rect{0, 8, 24, 4}));  // kept from the normal frame
}

TEST(DrawScreen, TinyFrames) {
  struct Case {
    std::string_view name;
    bool fullscreen;
    uint16_t width, height;
    std::vector<std::string> want;
  };
  // At 10 by 5 the normal screen is halved into two columns of 5, and the two rows under the
  // search box give each list one, enough for its top border alone. Titles are shortened first and
  // then cut at the corner.
  const Case cases[] = {
      {"normal 10x5",
       false,
       10,
       5,
       {"┌ vr┐┌ en┐", "│>  ││(ty│", "└───┘│   │", "┌ ma┐│   │", "┌ in┐└───┘"}},
      {"fullscreen 10x5",
       true,
       10,
       5,
       {"┌ vrt 4 ─┐", "│>       │", "└────────┘", "┌ entry ─┐", "└────────┘"}},
      {"normal 1x1", false, 1, 1, {"┌"}},
      {"fullscreen 1x1", true, 1, 1, {"┌"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    AppState state = fresh_state();
    if (c.fullscreen) state.apply(ToggleFullscreen{});
    ViewCache view;
    expect_rows(draw(state, view, c.width, c.height).rows, c.want);
  }
}

TEST(DrawScreen, LegalViewerCoversTheFrameAlone) {
  AppState state = fresh_state();
  ViewCache view;
  type(state, "talo");
  draw(state, view, 60, 12);
  // The entry lines built for the normal frame must survive the viewer, so a copy is kept for
  // comparison.
  const std::vector<tui::Line> cached = view.cached_lines;
  // With a document open, Tab moves on to the next one, hence the index 1 below, and Scroll acts
  // on legal_scroll. 60000 lies past the last page at each size used, so the drawing has to clamp
  // it.
  state.apply(OpenLegal{});
  state.apply(Tab{});
  state.apply(Scroll{60000});

  for (const auto& [width, height] : {std::pair<uint16_t, uint16_t>{50, 8}, {10, 5}, {1, 1}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // Copied before draw changes it, so that both renderings start from the same position. The
    // clamped result in the state carries over to the next size.
    uint16_t scroll = state.legal_scroll;
    tui::Buffer alone(tui::Rect{0, 0, width, height});
    tui::Frame alone_frame(alone);
    render_legal_viewer(alone_frame, scroll, 1, alone.area());

    const Drawn drawn = draw(state, view, width, height);
    EXPECT_TRUE(std::ranges::equal(drawn.buffer.cells(), alone.cells()));
    EXPECT_EQ(state.legal_scroll, scroll);  // clamped and stored back
    EXPECT_LT(state.legal_scroll, 60000);
    EXPECT_EQ(view.frame_area, (tui::Rect{0, 0, width, height}));
    EXPECT_EQ(view.matches_rect, tui::Rect{});
    EXPECT_EQ(view.entry_rect, tui::Rect{});
    EXPECT_FALSE(view.has_inflections_pane);
    EXPECT_EQ(view.cached_lines, cached);
  }
}

TEST(DrawScreen, NothingFoundTurnsTheSearchBoxRed) {
  AppState state = fresh_state();
  ViewCache view;
  // An empty query lists no matches either but leaves the box uncoloured: red needs typed text.
  const Drawn empty = draw(state, view, 60, 12);
  EXPECT_EQ(empty.buffer.cell(0, 0).fg, tui::Color::Reset);

  type(state, "xyz");
  const Drawn drawn = draw(state, view, 60, 12);
  EXPECT_EQ(drawn.rows[1], "│> xyz                 ││(no matches)                      │");
  // The cells are two corners, the title, the gap after the prompt and the query, so the whole box
  // has to turn red, not just its text.
  for (const auto& [x, y] :
       {std::pair<uint16_t, uint16_t>{0, 0}, {3, 0}, {23, 2}, {2, 1}, {4, 1}}) {
    EXPECT_EQ(drawn.buffer.cell(x, y).fg, tui::Color::Red) << x << "," << y;
  }
  EXPECT_EQ(drawn.buffer.cell(0, 3).fg, tui::Color::Cyan);
}

TEST(DrawScreen, TitlesFitTheirPanes) {
  struct Case {
    std::string_view name;
    std::string_view query;
    uint16_t width, height;
    uint16_t row;
    std::string_view want_prefix;
  };
  // The matches title with its hint has 41 cells and needs 43 columns with the corners; the
  // inflections one is four longer and needs 47, hence the 120-column frame. The row is the top
  // border of the pane in question: 0 for the search box, 3 for matches, and for inflections 8 at
  // height 12 or 5 at height 8.
  const Case cases[] = {
      // A 110-column frame gives a 44-column left column, 120 give 48.
      {"search hint in a wide box", "", 110, 12, 0, "┌ vortelo 4 · 3 · ctrl+l: legal ───"},
      {"matches hint before typing", "", 110, 12, 3,
       "┌ matches (type to search, Tab to switch) ─┐"},
      {"inflections hint before typing", "", 120, 12, 8,
       "┌ inflections (type to search, Tab to switch) ─┐"},
      {"no hint once typed", "t", 110, 12, 3, "┌ matches ──────"},
      {"no inflections hint once typed", "t", 110, 12, 8, "┌ inflections ──────"},
      // 107 columns give 42: one short of the matches hint.
      {"matches hint needs 43 columns", "", 107, 12, 3, "┌ matches ──────"},
      // Below 40 columns the halves are 12 wide: " inflections " needs 15.
      {"narrow inflections pane", "", 24, 8, 5, "┌ infl ────┐"},
      {"narrowest search box", "", 16, 8, 0, "┌ vrt ─┐"},
  };
  for (const Case& c : cases) {
    AppState state = fresh_state();
    type(state, c.query);
    ViewCache view;
    const Drawn drawn = draw(state, view, c.width, c.height);
    EXPECT_TRUE(drawn.rows[c.row].starts_with(c.want_prefix))
        << c.name << ": " << drawn.rows[c.row];
  }
}

TEST(DrawScreen, WithoutInflectedFormsThereIsNoInflectionsList) {
  AppState state = fresh_state(false);
  ViewCache view;
  // The 5 rows under the search box go to matches alone; with the inflections list they would be
  // split into 2 and 3.
  const Drawn drawn = draw(state, view, 60, 8);
  expect_rows(drawn.rows, {
                              "┌ vortelo 4 · 0 ───────┐┌ entry (click here to fullscreen) ┐",
                              "│>                     ││(type to search, Tab to switch)   │",
                              "└──────────────────────┘│                                  │",
                              "┌ matches ─────────────┐│                                  │",
                              "│                      ││                                  │",
                              "│                      ││                                  │",
                              "│                      ││                                  │",
                              "└──────────────────────┘└──────────────────────────────────┘",
                          });
  EXPECT_FALSE(view.has_inflections_pane);
  EXPECT_EQ(view.matches_rect, (tui::Rect{0, 3, 24, 5}));
}

TEST(RenderEntryPane, ScrollIsClampedToTheLastPage) {
  // "talo" has 7 lines at any width used here.
  struct Case {
    uint16_t height;  // of the pane
    uint16_t scroll;
    uint16_t want;
  };
  const Case cases[] = {
      {5, 100, 4},                           // 3 rows inside: 7 - 3
      {5, 4, 4},    {5, 3, 3}, {9, 100, 0},  // the whole entry fits
      {2, 100, 7},                           // no row inside: the line count
      {1, 100, 10},                          // no inner area: built for width 0, one word a line
  };
  for (const Case& c : cases) {
    AppState state = fresh_state();
    type(state, "talo");
    // Set directly and after the typing, so that the out-of-range value reaches render_entry_pane
    // as it stands.
    state.entry_scroll = c.scroll;
    ViewCache view;
    tui::Buffer buffer(tui::Rect{0, 0, 30, c.height});
    tui::Frame frame(buffer);
    render_entry_pane(frame, state, view, buffer.area(), ENTRY_TITLES);
    EXPECT_EQ(state.entry_scroll, c.want) << "height " << c.height << " scroll " << c.scroll;
  }
}

TEST(RenderEntryPane, DrawsFromTheScrolledLine) {
  AppState state = fresh_state();
  type(state, "talo");
  state.apply(Scroll{3});
  ViewCache view;
  tui::Buffer buffer(tui::Rect{2, 1, 20, 5});
  tui::Frame frame(buffer);
  render_entry_pane(frame, state, view, buffer.area(), ENTRY_TITLES);
  EXPECT_EQ(tui::row_text(buffer, 1), "┌ entry ───────────┐");
  EXPECT_EQ(tui::row_text(buffer, 2), "│- a house         │");
  EXPECT_EQ(tui::row_text(buffer, 4), "│  ~> koti (noun)  │");
  EXPECT_EQ(view.entry_rect, (tui::Rect{2, 1, 20, 5}));
}

// The built lines are keyed by state.revision and the inner width. Code that changes what the
// entry shows without going through apply leaves the revision as it was, and the old lines keep
// being drawn until the key changes.
TEST(RenderEntryPane, LinesAreCachedByRevisionAndInnerWidth) {
  AppState state = fresh_state();
  type(state, "talo");
  ViewCache view;
  const auto headword_at = [&](uint16_t width) {
    tui::Buffer buffer(tui::Rect{0, 0, width, 6});
    tui::Frame frame(buffer);
    render_entry_pane(frame, state, view, buffer.area(), ENTRY_TITLES);
    EXPECT_EQ(view.cached_width, width - 2);
    EXPECT_EQ(view.cached_revision, state.revision);
    // substr counts bytes, so the border character, several bytes long, is skipped by its size.
    // Seven more bytes just hold "taloton", while "talo" comes padded with three spaces.
    return tui::row_text(buffer, 1).substr(std::string_view("│").size(), 7);
  };
  EXPECT_EQ(headword_at(30), "talo   ");

  // A change behind the reducer's back is not seen while the key stays.
  state.current_word = "taloton";
  EXPECT_EQ(headword_at(30), "talo   ");
  // A new width rebuilds the lines.
  EXPECT_EQ(headword_at(31), "taloton");
  state.current_word = "talo";
  EXPECT_EQ(headword_at(31), "taloton");
  // So does any action, even one that changes nothing.
  state.apply(Close{});
  EXPECT_EQ(headword_at(31), "talo   ");
}

}  // namespace
}  // namespace vortelo

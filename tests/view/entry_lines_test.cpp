#include "view/entry_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/app_state.h"

namespace vortelo {
namespace {

const tui::Style PLAIN{};
const tui::Style LINK = link_style(PLAIN);

std::string text_of(const tui::Line& line) {
  std::string text;
  for (const tui::Span& span : line.spans) text += span.content;
  return text;
}

std::vector<std::string> texts_of(const std::vector<tui::Line>& lines) {
  std::vector<std::string> texts;
  for (const tui::Line& line : lines) texts.push_back(text_of(line));
  return texts;
}

std::vector<std::string> texts_of(const std::vector<WrappedLine>& lines) {
  std::vector<std::string> texts;
  for (const WrappedLine& line : lines) texts.push_back(text_of(line.line));
  return texts;
}

// The byte range of `word` in `text`, as the link finder would give it.
LinkSpan span_of(std::string_view text, std::string_view word, std::string target) {
  const std::size_t start = text.find(word);
  return LinkSpan{std::move(target), start, start + word.size()};
}

TEST(WrapWithLinks, WorkedExampleOfOneLink) {
  const std::string text = "the big house";
  const std::vector<LinkSpan> links{{"house", 8, 13}};
  const auto lines = wrap_with_links("- ", text, links, PLAIN, 80);

  ASSERT_EQ(lines.size(), 1u);
  const std::vector<tui::Span> want{
      tui::Span::styled("- ", PLAIN), tui::Span::styled("the", PLAIN),
      tui::Span::styled(" ", PLAIN),  tui::Span::styled("big", PLAIN),
      tui::Span::styled(" ", PLAIN),  tui::Span::styled("house", LINK),
  };
  EXPECT_EQ(lines[0].line.spans, want);
  EXPECT_EQ(lines[0].links, (std::vector<LineLink>{{10, 15, "house"}}));
  EXPECT_TRUE(LINK.add_modifier.contains(tui::Modifier::Underlined));
}

TEST(WrapWithLinks, BreaksOnlyWhenTheNextWordWouldPassTheWidth) {
  struct Case {
    std::string_view prefix;
    std::string_view text;
    uint16_t width;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      // The worked example: the second line is filled exactly (12 characters).
      {"- ", "one two three four", 12, {"- one two", "  three four"}},
      {"- ", "one two three four", 11, {"- one two", "  three", "  four"}},
      // White space of any kind and amount becomes one space; edges vanish.
      {"- ", " \t a \n\n b\u00a0c  ", 80, {"- a b c"}},
      {"- ", "", 80, {"- "}},
      {"- ", " \t\n", 80, {"- "}},
      // A word is never split: an over-long one stands alone, past the width.
      {"- ", "a verylongword b", 6, {"- a", "  verylongword", "  b"}},
      // Width 0, or narrower than the prefix: every word on its own line.
      {"- ", "ab cd", 0, {"- ab", "  cd"}},
      {"      - ", "ab cd", 3, {"      - ab", "        cd"}},
      // Characters are counted, not bytes: "ää" is two columns wide.
      {"- ", "ää öö", 7, {"- ää öö"}},
      {"- ", "ää öö", 6, {"- ää", "  öö"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts_of(wrap_with_links(c.prefix, c.text, {}, PLAIN, c.width)), c.want)
        << "text '" << c.text << "' width " << c.width;
  }
}

TEST(WrapWithLinks, LinkColumnsAndMerging) {
  struct Case {
    std::string_view name;
    std::string text;
    std::vector<LinkSpan> spans;
    uint16_t width;
    std::vector<std::vector<LineLink>> want;  // per line
  };
  const std::string same = "see big house now";
  const std::string phrase = "a big red house";
  const std::string wide = "ää house";
  const std::string punct = "the (house), a dog.";
  const Case cases[] = {
      {"one span over two words is one link with its inner space",
       same,
       {span_of(same, "big house", "big house")},
       80,
       {{{6, 15, "big house"}}}},
      {"adjacent spans with one target merge",
       same,
       {span_of(same, "big", "house"), span_of(same, "house", "house")},
       80,
       {{{6, 15, "house"}}}},
      {"adjacent spans with different targets stay apart",
       same,
       {span_of(same, "big", "big"), span_of(same, "house", "house")},
       80,
       {{{6, 9, "big"}, {10, 15, "house"}}}},
      {"a link cut by a line break gives one link per line",
       phrase,
       {span_of(phrase, "big red house", "big red house")},
       12,
       {{{4, 11, "big red house"}}, {{2, 7, "big red house"}}}},
      {"columns count characters before the link",
       wide,
       {span_of(wide, "house", "house")},
       80,
       {{{5, 10, "house"}}}},
      {"punctuation at a word's edge keeps the word unlinked",
       punct,
       {span_of(punct, "house", "house"), span_of(punct, "dog", "dog")},
       80,
       {{}}},
  };
  for (const Case& c : cases) {
    const auto lines = wrap_with_links("- ", c.text, c.spans, PLAIN, c.width);
    std::vector<std::vector<LineLink>> got;
    for (const WrappedLine& line : lines) got.push_back(line.links);
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST(WrapWithLinks, CutLinkUnderlinesNoTrailingSpace) {
  const std::string text = "a big red house";
  const std::vector<LinkSpan> links{span_of(text, "big red house", "big red house")};
  const auto lines = wrap_with_links("- ", text, links, PLAIN, 12);

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0].line.spans,
      (std::vector<tui::Span>{tui::Span::styled("- ", PLAIN), tui::Span::styled("a", PLAIN),
                              tui::Span::styled(" ", PLAIN), tui::Span::styled("big red", LINK)}));
  EXPECT_EQ(lines[1].line.spans, (std::vector<tui::Span>{tui::Span::styled("  ", PLAIN),
                                                         tui::Span::styled("house", LINK)}));
}

TEST(WrapWithLinks, LinkStyleKeepsTheBaseAndUnderlines) {
  tui::Style base = DIMMED_STYLE;
  base.sub_modifier = tui::Modifier::Underlined | tui::Modifier::Bold;
  const tui::Style style = link_style(base);
  EXPECT_EQ(style.fg, tui::Color::DarkGray);
  EXPECT_TRUE(style.add_modifier.contains(tui::Modifier::Underlined));
  EXPECT_EQ(style.sub_modifier, tui::Modifiers(tui::Modifier::Bold));
}

TEST(WrapPlain, IsTheWrapperWithoutLinks) {
  const auto lines = wrap_plain("  ~> ", "word -> base (noun)", DIMMED_STYLE, 14);
  EXPECT_EQ(texts_of(lines),
            (std::vector<std::string>{"  ~> word ->", "     base", "     (noun)"}));
  for (const tui::Line& line : lines) {
    for (const tui::Span& span : line.spans) EXPECT_EQ(span.style, DIMMED_STYLE);
  }
}

TEST(FlushLink, WritesThePendingLinkOnce) {
  std::optional<PendingLink> pending = PendingLink{"big ää", "big", 4};
  std::vector<tui::Span> spans;
  std::vector<LineLink> links;
  flush_link(LINK, pending, spans, links);
  flush_link(LINK, pending, spans, links);

  EXPECT_FALSE(pending.has_value());
  EXPECT_EQ(spans, (std::vector<tui::Span>{tui::Span::styled("big ää", LINK)}));
  EXPECT_EQ(links, (std::vector<LineLink>{{4, 10, "big"}}));
}

// ---- Whole entries ----

Expansion expansion(std::string phrase, std::vector<GlossSense> senses,
                    std::optional<std::string> base_word = std::nullopt,
                    std::vector<std::vector<Expansion>> children = {}) {
  return Expansion{std::move(phrase), Entry{std::move(senses)}, std::move(children),
                   std::move(base_word)};
}

struct Shown {
  std::vector<GlossSense> senses;
  std::vector<std::vector<Expansion>> expansions;
  std::vector<std::vector<LinkSpan>> links;
};

// "talo" with two senses (the second without a part of speech), a meaning
// with two expansions at depth 1 (with and without a base word), each with
// a nested expansion at depth 2 (without and with a base word).
Shown talo() {
  Shown shown;
  shown.senses = {{"noun", {"house, building", "home"}}, {"", {"firm"}}};
  auto koti = expansion("home", {{"noun", {"koti"}}});
  auto rakennus = expansion("building", {{"noun", {"rakennus"}}, {"verb", {"rakentaa"}}}, "build",
                            {{expansion("rakennus", {{"", {"a structure"}}})},
                             {expansion("builds", {{"verb", {"makes"}}}, "build")}});
  shown.expansions = {{rakennus, koti}, {}, {}};
  shown.links = {{{"build", 7, 15}}, {}, {}};
  return shown;
}

TEST(EntryLines, HeadwordSensesMeaningsAndNestedExpansions) {
  const Shown shown = talo();
  const EntryLines out =
      entry_lines("talo", shown.senses, shown.expansions, shown.links, false, 80);

  struct Want {
    std::string text;
    tui::Style style;  // of the line's first span; unset for an empty line
  };
  const tui::Style top = expansion_style(1, false);
  const tui::Style nested = expansion_style(2, false);
  const std::vector<Want> want{
      {"talo", HEADWORD_STYLE},
      {"", {}},
      {"(noun)", POS_STYLE},
      {"- house, building", PLAIN},
      {"   ~> building -> build (noun)", top},
      {"      - rakennus", top},
      {"      ~> rakennus", nested},
      {"          - a structure", nested},
      {"      - rakentaa", top},
      {"       ~> builds -> build (verb)", nested},
      {"          - makes", nested},
      {"  ~> home (noun)", top},
      {"      - koti", top},
      {"- home", PLAIN},
      {"", {}},
      {"- firm", PLAIN},
  };
  ASSERT_EQ(texts_of(out.lines).size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(text_of(out.lines[i]), want[i].text) << "line " << i;
    if (!out.lines[i].spans.empty()) {
      EXPECT_EQ(out.lines[i].spans.front().style, want[i].style) << "line " << i;
    }
  }
  EXPECT_EQ(top, (tui::Style{.fg = tui::Color::DarkGray}));
  EXPECT_EQ(nested, (tui::Style{.fg = tui::Color::DarkGray, .add_modifier = tui::Modifier::Dim}));

  ASSERT_EQ(out.line_links.size(), out.lines.size());
  for (std::size_t i = 0; i < out.line_links.size(); ++i) {
    const std::vector<LineLink> links =
        i == 3 ? std::vector<LineLink>{{9, 17, "build"}} : std::vector<LineLink>{};
    EXPECT_EQ(out.line_links[i], links) << "line " << i;
  }
}

TEST(EntryLines, DimmedDrawingIsGreyBoldlessUndimmedAndLinkless) {
  const Shown shown = talo();
  const EntryLines out = entry_lines("talo", shown.senses, shown.expansions, {}, true, 80);

  ASSERT_EQ(out.lines.size(), 16u);
  ASSERT_EQ(out.line_links.size(), 16u);
  for (std::size_t i = 0; i < out.lines.size(); ++i) {
    EXPECT_TRUE(out.line_links[i].empty()) << "line " << i;
    for (const tui::Span& span : out.lines[i].spans) {
      EXPECT_EQ(span.style, DIMMED_STYLE) << "line " << i << " '" << span.content << "'";
    }
  }
}

TEST(EntryLines, HeadwordAndPartOfSpeechAreNeverWrapped) {
  const std::vector<GlossSense> senses{{"a long part of speech", {"x y"}}};
  const EntryLines out = entry_lines("a long headword", senses, {}, {}, false, 4);
  EXPECT_EQ(
      texts_of(out.lines),
      (std::vector<std::string>{"a long headword", "", "(a long part of speech)", "- x", "  y"}));
}

TEST(EntryLines, MissingListsAndSensesCountAsEmpty) {
  const std::vector<GlossSense> senses{{"", {}}, {"verb", {}}, {"", {"a b"}}};
  const EntryLines out = entry_lines("w", senses, {}, {}, false, 80);
  EXPECT_EQ(texts_of(out.lines), (std::vector<std::string>{"w", "", "", "(verb)", "", "- a b"}));
  EXPECT_EQ(texts_of(entry_lines("w", {}, {}, {}, false, 80).lines),
            (std::vector<std::string>{"w", ""}));
}

// ---- What the pane shows ----

AppState empty_state() {
  return AppState(Glosses{}, Morphology{}, LayoutConfig{});
}

TEST(EntryPaneLines, PlaceholderFollowsTheQueryAndTheMatches) {
  struct Case {
    std::string query;
    std::vector<Match> matches;
    std::vector<InflectionRow> inflections;
    std::string want;
  };
  const Case cases[] = {
      {"", {}, {}, "(type to search, Tab to switch)"},
      {"talo", {}, {}, "(no matches)"},
      {"talo", {}, {{"talot", "talo"}}, "(no matches)"},
      {"talo", {{"talo", 0}}, {}, "(no entry)"},
  };
  for (const Case& c : cases) {
    AppState state = empty_state();
    state.query = c.query;
    state.matches = c.matches;
    state.inflections = c.inflections;
    const EntryLines out = entry_pane_lines(state, 80);
    ASSERT_EQ(out.lines.size(), 1u) << c.want;
    EXPECT_EQ(out.lines[0], tui::Line::styled(c.want, DIMMED_STYLE));
    EXPECT_TRUE(out.line_links.empty()) << c.want;
  }
}

TEST(EntryPaneLines, ShownEntryFirstThenThePutAsideOneDimmed) {
  const Shown shown = talo();
  AppState state = empty_state();
  state.previous_word = "koti";
  state.previous_entry = Entry{{{"noun", {"home"}}}};
  state.previous_expansions = {{expansion("home", {{"", {"koti"}}})}};

  const EntryLines previous = entry_pane_lines(state, 80);
  EXPECT_EQ(texts_of(previous.lines), (std::vector<std::string>{"koti", "", "(noun)", "- home",
                                                                "  ~> home", "      - koti"}));
  EXPECT_EQ(previous.lines[0].spans.front().style, DIMMED_STYLE);
  EXPECT_EQ(previous.line_links.size(), previous.lines.size());

  state.current_word = "talo";
  state.current_entry = Entry{shown.senses};
  state.expansions = shown.expansions;
  state.links = shown.links;
  const EntryLines current = entry_pane_lines(state, 80);
  EXPECT_EQ(current.lines,
            entry_lines("talo", shown.senses, shown.expansions, shown.links, false, 80).lines);
}

}  // namespace
}  // namespace vortelo

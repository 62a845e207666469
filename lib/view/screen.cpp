#include "view/screen.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "model/legal.h"
#include "tui/block.h"
#include "tui/grapheme.h"
#include "tui/list.h"
#include "tui/paragraph.h"
#include "tui/split.h"
#include "view/entry_lines.h"
#include "view/legal_viewer.h"
#include "view/pane_layout.h"
#include "view/titles.h"

namespace vortelo {

namespace {

constexpr std::string_view HIGHLIGHT_SYMBOL = "> ";

static_assert(std::tuple_size_v<decltype(LEGAL_DOCUMENTS)> == LEGAL_DOCUMENT_COUNT,
              "the state cycles through every document of the viewer");

std::string fill(std::string_view pattern, std::span<const std::string> values) {
  std::string out;
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const std::size_t hole = pattern.find("{}", pos);
    if (hole == std::string_view::npos || next == values.size()) break;
    out.append(pattern.substr(pos, hole - pos));
    out += values[next++];
    pos = hole + 2;
  }
  out.append(pattern.substr(std::min(pos, pattern.size())));
  return out;
}

tui::Block titled_block(std::string_view title, const tui::Style& border_style) {
  tui::Block block;
  block.title = tui::Line::raw(std::string(title));
  block.border_style = border_style;
  return block;
}

void draw_normal(tui::Frame& frame, AppState& state, ViewCache& view,
                 std::span<const std::string> titles) {
  const bool with_inflections = state.morph.inflection_map.key_count != 0;
  const ColumnSplit columns = split_columns(state.layout_config, frame.area());
  const LeftColumnSplit left =
      split_left_column(state.layout_config, columns.left, with_inflections);
  const bool query_empty = state.query.empty();

  render_search_box(frame, state, left.search, titles);

  std::vector<tui::Line> match_items;
  match_items.reserve(state.matches.size());
  for (const Match& match : state.matches) match_items.push_back(tui::Line::raw(match.word));
  const bool matches_focused = state.focus == Focus::Matches;
  render_list(frame, std::move(match_items),
              pick_title_with_hint(query_empty, MATCHES_TITLES, left.matches.width), left.matches,
              matches_focused, state.selected_match,
              matches_focused ? SELECTED_ROW_STYLE : tui::Style{});
  view.matches_rect = left.matches;

  render_entry_pane(frame, state, view, columns.entry, ENTRY_TITLES);

  view.has_inflections_pane = left.inflections.has_value();
  if (!left.inflections) return;
  view.inflections_rect = *left.inflections;

  std::vector<tui::Line> rows;
  rows.reserve(state.inflections.size());
  for (const InflectionRow& row : state.inflections) {
    rows.push_back(tui::Line::from_spans(
        {tui::Span::raw(row.form), tui::Span::styled("  ~> ", INFLECTION_ARROW_STYLE),
         tui::Span::styled(row.base_word, INFLECTION_BASE_STYLE)}));
  }
  const bool inflections_focused = state.focus == Focus::Inflections;
  render_list(frame, std::move(rows),
              pick_title_with_hint(query_empty, INFLECTIONS_TITLES, left.inflections->width),
              *left.inflections, inflections_focused, state.selected_inflection,
              inflections_focused ? SELECTED_ROW_STYLE : tui::Style{});
}

}  // namespace

ScreenMode screen_mode(const AppState& state) {
  if (state.legal_document) return ScreenMode::LegalViewer;
  return state.fullscreen ? ScreenMode::EntryFullscreen : ScreenMode::Normal;
}

std::array<std::string, 4> search_titles(uint64_t headword_count, uint64_t inflection_count) {
  const std::array<std::string, 2> counts{std::to_string(headword_count),
                                          std::to_string(inflection_count)};
  std::array<std::string, 4> titles;
  for (std::size_t i = 0; i < titles.size(); ++i) titles[i] = fill(SEARCH_TITLES[i], counts);
  return titles;
}

void draw_screen(tui::Frame& frame, AppState& state, ViewCache& view) {
  view.has_inflections_pane = false;
  view.matches_rect = {};
  view.entry_rect = {};
  view.frame_area = frame.area();

  const ScreenMode mode = screen_mode(state);
  if (mode == ScreenMode::LegalViewer) {
    render_legal_viewer(frame, state.legal_scroll, *state.legal_document, frame.area());
    return;
  }
  const auto titles =
      search_titles(state.glosses.headword_map.key_count, state.morph.inflection_map.key_count);
  if (mode == ScreenMode::EntryFullscreen) {
    const auto rows =
        tui::split_vertical(frame.area(), {tui::Constraint::length(3), tui::Constraint::min(0)});
    render_search_box(frame, state, rows[0], titles);
    render_entry_pane(frame, state, view, rows[1], ENTRY_FULLSCREEN_TITLES);
    return;
  }
  draw_normal(frame, state, view, titles);
}

void render_search_box(tui::Frame& frame, const AppState& state, tui::Rect area,
                       std::span<const std::string> titles) {
  const tui::Style style = state.no_matches ? NO_MATCHES_STYLE : tui::Style{};
  tui::Paragraph box;
  // Only the front of the query that the box can show is measured and drawn.
  const std::string_view query = state.query;
  const std::string_view shown = query.substr(0, tui::fitting_prefix(query, area.width));
  box.text = tui::Text::from_lines({tui::Line::styled("> " + std::string(shown), style)});
  box.block = titled_block(fit_title(titles, area.width), style);
  frame.render_widget(box, area);
}

void render_list(tui::Frame& frame, std::vector<tui::Line> items, std::string_view title,
                 tui::Rect area, bool focused, std::size_t selected, const tui::Style& highlight) {
  tui::ListState list_state;
  if (!items.empty()) list_state.selected = selected;
  tui::List list;
  list.items = std::move(items);
  list.block = titled_block(title, focused ? FOCUSED_BORDER_STYLE : UNFOCUSED_BORDER_STYLE);
  list.highlight_style = highlight;
  list.highlight_symbol = std::string(HIGHLIGHT_SYMBOL);
  frame.render_stateful_widget(list, area, list_state);
}

void render_entry_pane(tui::Frame& frame, AppState& state, ViewCache& view, tui::Rect area,
                       std::span<const std::string_view> titles) {
  view.entry_rect = area;
  const bool has_inside = area.width >= 2 && area.height >= 2;
  const uint16_t inner_width = has_inside ? area.width - 2 : 0;
  const uint16_t inner_height = has_inside ? area.height - 2 : 0;

  if (!view.cache_valid || view.cached_revision != state.revision ||
      view.cached_width != inner_width) {
    EntryLines built = entry_pane_lines(state, inner_width);
    view.cached_lines = std::move(built.lines);
    view.line_links = std::move(built.line_links);
    view.cache_valid = true;
    view.cached_revision = state.revision;
    view.cached_width = inner_width;
  }

  // Saturates rather than wraps, so a huge entry still scrolls to its end.
  const std::size_t lines = view.cached_lines.size();
  const auto last_page = static_cast<uint16_t>(
      std::min<std::size_t>(lines > inner_height ? lines - inner_height : 0, UINT16_MAX));
  state.entry_scroll = std::min(state.entry_scroll, last_page);

  tui::Paragraph pane;
  pane.text = tui::Text::from_lines(view.cached_lines);
  pane.block = titled_block(pick_title(titles, area.width), tui::Style{});
  pane.scroll = state.entry_scroll;
  frame.render_widget(pane, area);
}

}  // namespace vortelo

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dict/expand.h"
#include "format/gloss_record.h"
#include "tui/style.h"
#include "tui/text.h"
#include "view/line_link.h"

namespace vortelo {

struct AppState;

inline constexpr tui::Style HEADWORD_STYLE{.fg = tui::Color::Cyan,
                                           .add_modifier = tui::Modifier::Bold};
inline constexpr tui::Style POS_STYLE{.fg = tui::Color::Yellow};
inline constexpr tui::Style DIMMED_STYLE{.fg = tui::Color::DarkGray};

// The meaning style with underlined added (and no longer removed).
tui::Style link_style(const tui::Style& meaning_style);
// Dark grey; dim added below the first depth, except in the dimmed drawing.
tui::Style expansion_style(uint8_t depth, bool dimmed);

// The entry pane's lines and, per line, its links. The one-line placeholder
// has no link list at all; every other result has one list per line.
struct EntryLines {
  std::vector<tui::Line> lines;
  std::vector<std::vector<LineLink>> line_links;
};

// One line built by the wrapper, with its links.
struct WrappedLine {
  tui::Line line;
  std::vector<LineLink> links;
};

// Linked words gathered while a line is built, written out as one link.
struct PendingLink {
  std::string text;
  std::string target;
  uint16_t start_col = 0;
};

// What the entry pane shows: the shown entry, else the put-aside one dimmed
// and without links, else a placeholder. `width` is the pane's inner width.
EntryLines entry_pane_lines(const AppState& state, uint16_t width);

// The headword, an empty line, then per sense its part of speech and its
// wrapped meanings, each followed by its expansions. `expansions` and `links`
// hold one list per meaning across all senses; missing lists count as empty.
EntryLines entry_lines(std::string_view headword, std::span<const GlossSense> senses,
                       std::span<const std::vector<Expansion>> expansions,
                       std::span<const std::vector<LinkSpan>> links, bool dimmed, uint16_t width);

// Appends the lines of one expansion at `depth` (1 or 2), with one empty link
// list per line: nothing inside an expansion is a link.
void expansion_lines(std::vector<tui::Line>& lines, std::vector<std::vector<LineLink>>& line_links,
                     const Expansion& expansion, uint8_t depth, bool dimmed, uint16_t width);

// Wraps the words of `text` after `prefix` to `width` characters, joined by
// single spaces, continuation lines indented by the prefix's length. A word
// is never split. Words wholly inside a link span are drawn in the link
// style, and consecutive words with one target form one link.
std::vector<WrappedLine> wrap_with_links(std::string_view prefix, std::string_view text,
                                         std::span<const LinkSpan> links, const tui::Style& style,
                                         uint16_t width);

// `wrap_with_links` without links.
std::vector<tui::Line> wrap_plain(std::string_view prefix, std::string_view text,
                                  const tui::Style& style, uint16_t width);

// Writes the pending link, if any, to the line's spans and links; none is
// pending afterwards.
void flush_link(const tui::Style& style, std::optional<PendingLink>& pending,
                std::vector<tui::Span>& spans, std::vector<LineLink>& links);

}  // namespace vortelo

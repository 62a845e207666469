#include "view/entry_lines.h"

#include <algorithm>
#include <utility>

#include "model/app_state.h"
#include "text/tokenize.h"
#include "text/utf8.h"

namespace vortelo {

namespace {

constexpr std::string_view MEANING_PREFIX = "- ";

// Column arithmetic is 16-bit and saturates, so absurd widths or words never
// wrap around into a short line.
uint16_t add_cols(uint16_t a, std::size_t b) {
  return static_cast<uint16_t>(std::min<std::size_t>(std::size_t{a} + b, UINT16_MAX));
}

uint16_t char_cols(std::string_view text) {
  return static_cast<uint16_t>(std::min<std::size_t>(count_chars(text), UINT16_MAX));
}

// The target of the first span that holds the whole token.
const std::string* token_target(const Token& token, std::span<const LinkSpan> links) {
  for (const LinkSpan& link : links) {
    if (link.start <= token.start && link.end >= token.end) return &link.target;
  }
  return nullptr;
}

void push_line(EntryLines& out, tui::Line line) {
  out.lines.push_back(std::move(line));
  out.line_links.emplace_back();
}

EntryLines placeholder(const AppState& state) {
  std::string_view text = "(no entry)";
  if (state.query.empty()) {
    text = "(type to search, Tab to switch)";
  } else if (state.matches.empty()) {
    text = "(no matches)";
  }
  EntryLines out;
  out.lines.push_back(tui::Line::styled(std::string(text), DIMMED_STYLE));
  return out;
}

}  // namespace

tui::Style link_style(const tui::Style& meaning_style) {
  tui::Style style = meaning_style;
  style.add_modifier |= tui::Modifier::Underlined;
  style.sub_modifier = style.sub_modifier.without(tui::Modifier::Underlined);
  return style;
}

tui::Style expansion_style(uint8_t depth, bool dimmed) {
  tui::Style style{.fg = tui::Color::DarkGray};
  if (depth != 1 && !dimmed) style.add_modifier |= tui::Modifier::Dim;
  return style;
}

EntryLines entry_pane_lines(const AppState& state, uint16_t width) {
  if (state.current_entry) {
    return entry_lines(state.current_word.value_or(std::string()), state.current_entry->senses,
                       state.expansions, state.links, false, width);
  }
  if (state.previous_word && state.previous_entry) {
    return entry_lines(*state.previous_word, state.previous_entry->senses,
                       state.previous_expansions, {}, true, width);
  }
  return placeholder(state);
}

EntryLines entry_lines(std::string_view headword, std::span<const GlossSense> senses,
                       std::span<const std::vector<Expansion>> expansions,
                       std::span<const std::vector<LinkSpan>> links, bool dimmed, uint16_t width) {
  const tui::Style meaning_style = dimmed ? DIMMED_STYLE : tui::Style{};
  EntryLines out;
  push_line(out, tui::Line::styled(std::string(headword), dimmed ? DIMMED_STYLE : HEADWORD_STYLE));
  push_line(out, tui::Line{});

  std::size_t meaning_index = 0;
  for (std::size_t i = 0; i < senses.size(); ++i) {
    const GlossSense& sense = senses[i];
    if (i > 0) push_line(out, tui::Line{});
    if (!sense.pos.empty()) {
      push_line(out, tui::Line::styled("(" + sense.pos + ")", dimmed ? DIMMED_STYLE : POS_STYLE));
    }
    for (const std::string& meaning : sense.meanings) {
      const std::span<const LinkSpan> meaning_links =
          meaning_index < links.size() ? std::span<const LinkSpan>(links[meaning_index])
                                       : std::span<const LinkSpan>();
      for (WrappedLine& wrapped :
           wrap_with_links(MEANING_PREFIX, meaning, meaning_links, meaning_style, width)) {
        out.lines.push_back(std::move(wrapped.line));
        out.line_links.push_back(std::move(wrapped.links));
      }
      if (meaning_index < expansions.size()) {
        for (const Expansion& expansion : expansions[meaning_index]) {
          expansion_lines(out.lines, out.line_links, expansion, 1, dimmed, width);
        }
      }
      ++meaning_index;
    }
  }
  return out;
}

void expansion_lines(std::vector<tui::Line>& lines, std::vector<std::vector<LineLink>>& line_links,
                     const Expansion& expansion, uint8_t depth, bool dimmed, uint16_t width) {
  const bool top = depth == 1;
  const std::string indent(top ? 2 : 6, ' ');
  const std::string header_prefix = indent + (expansion.base_word ? " ~> " : "~> ");
  std::string header = expansion.phrase;
  if (expansion.base_word) header += " -> " + *expansion.base_word;
  const auto& senses = expansion.entry.senses;
  if (!senses.empty() && !senses.front().pos.empty()) header += " (" + senses.front().pos + ")";

  const tui::Style style = expansion_style(depth, dimmed);
  const auto append = [&](std::vector<tui::Line> wrapped) {
    for (tui::Line& line : wrapped) {
      lines.push_back(std::move(line));
      line_links.emplace_back();
    }
  };
  append(wrap_plain(header_prefix, header, style, width));

  const std::string meaning_prefix = std::string(top ? 6 : 10, ' ') + "- ";
  for (std::size_t i = 0; i < senses.size(); ++i) {
    for (const std::string& meaning : senses[i].meanings) {
      append(wrap_plain(meaning_prefix, meaning, style, width));
    }
    if (depth < MAX_EXPANSION_DEPTH && i < expansion.children.size()) {
      for (const Expansion& child : expansion.children[i]) {
        expansion_lines(lines, line_links, child, depth + 1, dimmed, width);
      }
    }
  }
}

std::vector<WrappedLine> wrap_with_links(std::string_view prefix, std::string_view text,
                                         std::span<const LinkSpan> links, const tui::Style& style,
                                         uint16_t width) {
  const uint16_t indent = char_cols(prefix);
  const tui::Style linked = link_style(style);

  std::vector<WrappedLine> out;
  std::vector<tui::Span> spans{tui::Span::styled(std::string(prefix), style)};
  std::vector<LineLink> line_links;
  std::optional<PendingLink> pending;
  uint16_t column = indent;

  for (const Token& token : tokenize(text)) {
    const std::string* target = token_target(token, links);
    const uint16_t n = char_cols(token.text);
    bool holds_word = column > indent;

    if (holds_word && add_cols(column, std::size_t{1} + n) > width) {
      flush_link(linked, pending, spans, line_links);
      out.push_back({tui::Line::from_spans(std::move(spans)), std::move(line_links)});
      spans = {tui::Span::styled(std::string(indent, ' '), style)};
      line_links = {};
      column = indent;
      holds_word = false;
    }
    if (holds_word) {
      if (pending && target && pending->target == *target) {
        pending->text += ' ';
      } else {
        flush_link(linked, pending, spans, line_links);
        spans.push_back(tui::Span::styled(" ", style));
      }
      column = add_cols(column, 1);
    }
    if (!target) {
      flush_link(linked, pending, spans, line_links);
      spans.push_back(tui::Span::styled(std::string(token.text), style));
    } else if (pending && pending->target == *target) {
      pending->text += token.text;
    } else {
      flush_link(linked, pending, spans, line_links);
      pending = PendingLink{std::string(token.text), *target, column};
    }
    column = add_cols(column, n);
  }
  flush_link(linked, pending, spans, line_links);
  out.push_back({tui::Line::from_spans(std::move(spans)), std::move(line_links)});
  return out;
}

std::vector<tui::Line> wrap_plain(std::string_view prefix, std::string_view text,
                                  const tui::Style& style, uint16_t width) {
  std::vector<tui::Line> lines;
  for (WrappedLine& wrapped : wrap_with_links(prefix, text, {}, style, width)) {
    lines.push_back(std::move(wrapped.line));
  }
  return lines;
}

void flush_link(const tui::Style& style, std::optional<PendingLink>& pending,
                std::vector<tui::Span>& spans, std::vector<LineLink>& links) {
  if (!pending) return;
  PendingLink link = std::move(*pending);
  pending.reset();
  const uint16_t end_col = add_cols(link.start_col, count_chars(link.text));
  spans.push_back(tui::Span::styled(std::move(link.text), style));
  links.push_back(LineLink{link.start_col, end_col, std::move(link.target)});
}

}  // namespace vortelo

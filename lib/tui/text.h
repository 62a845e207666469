#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tui/style.h"

namespace vortelo::tui {

// A run of text in one style. `content` is UTF-8.
struct Span {
  std::string content{};
  Style style{};

  static Span raw(std::string content) { return Span{std::move(content), {}}; }
  static Span styled(std::string content, Style style) { return Span{std::move(content), style}; }
  // Terminal cells the text takes.
  std::size_t width() const;
  friend bool operator==(const Span&, const Span&) = default;
};

// One line of spans. `style` lies under every span's own style.
struct Line {
  std::vector<Span> spans{};
  Style style{};

  static Line raw(std::string content);
  static Line styled(std::string content, Style style);
  static Line from_spans(std::vector<Span> spans) { return Line{std::move(spans), {}}; }
  std::size_t width() const;
  friend bool operator==(const Line&, const Line&) = default;
};

// Lines of text. `style` lies under every line's own style.
struct Text {
  std::vector<Line> lines{};
  Style style{};

  // One plain line per line feed-separated piece; a final line feed does not
  // begin a further line.
  static Text raw(std::string_view content);
  static Text from_lines(std::vector<Line> lines) { return Text{std::move(lines), {}}; }
  friend bool operator==(const Text&, const Text&) = default;
};

}  // namespace vortelo::tui

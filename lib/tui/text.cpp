#include "tui/text.h"

#include "tui/grapheme.h"

namespace vortelo::tui {

std::size_t Span::width() const {
  return display_width(content);
}

Line Line::raw(std::string content) {
  return Line{{Span{std::move(content), {}}}, {}};
}

Line Line::styled(std::string content, Style style) {
  return Line{{Span{std::move(content), style}}, {}};
}

std::size_t Line::width() const {
  std::size_t total = 0;
  for (const Span& s : spans) total += s.width();
  return total;
}

Text Text::raw(std::string_view content) {
  Text text;
  std::size_t start = 0;
  while (start < content.size()) {
    const std::size_t end = content.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? content.size() : end;
    text.lines.push_back(Line::raw(std::string(content.substr(start, stop - start))));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return text;
}

}  // namespace vortelo::tui

#include "tui/buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tui/grapheme.h"

namespace vortelo::tui {

void Cell::apply(const Style& style) {
  if (style.fg) fg = *style.fg;
  if (style.bg) bg = *style.bg;
  if (style.underline_color) underline_color = *style.underline_color;
  modifiers = (modifiers | style.add_modifier).without(style.sub_modifier);
}

Style Cell::style() const {
  return Style{fg, bg, underline_color, modifiers, Modifiers(UINT16_MAX).without(modifiers)};
}

Buffer::Buffer(Rect area) : area_(area), cells_(area.area()) {}

std::size_t Buffer::index_of(std::uint16_t x, std::uint16_t y) const {
  return std::size_t{static_cast<std::uint16_t>(y - area_.y)} * area_.width +
         static_cast<std::uint16_t>(x - area_.x);
}

const Cell& Buffer::cell(std::uint16_t x, std::uint16_t y) const {
  if (!area_.contains(x, y)) {
    std::fprintf(stderr, "cell (%u, %u) lies outside the buffer\n", unsigned{x}, unsigned{y});
    std::abort();
  }
  return cells_[index_of(x, y)];
}

Cell& Buffer::cell(std::uint16_t x, std::uint16_t y) {
  return const_cast<Cell&>(static_cast<const Buffer&>(*this).cell(x, y));
}

const Cell* Buffer::find(std::uint16_t x, std::uint16_t y) const {
  return area_.contains(x, y) ? &cells_[index_of(x, y)] : nullptr;
}

void Buffer::put(std::uint16_t x, std::uint16_t y, std::string_view symbol, std::size_t width,
                 const Style& style) {
  Cell& target = cells_[index_of(x, y)];
  // Writing over the right half of a wide grapheme leaves its left half
  // showing nothing.
  if (target.is_continuation() && x > area_.x) cells_[index_of(x - 1, y)].symbol = " ";
  target.symbol.assign(symbol);
  target.apply(style);
  for (std::size_t i = 1; i < width; ++i) {
    Cell& covered = cells_[index_of(static_cast<std::uint16_t>(x + i), y)];
    covered.symbol.clear();
    covered.apply(style);
  }
  // A wide grapheme whose left half was just overwritten leaves its right
  // half blank.
  const std::uint32_t after = std::uint32_t{x} + width;
  if (after < area_.right()) {
    Cell& next = cells_[index_of(static_cast<std::uint16_t>(after), y)];
    if (next.is_continuation()) next.symbol = " ";
  }
}

std::uint16_t Buffer::set_string(std::uint16_t x, std::uint16_t y, std::string_view text,
                                 const Style& style, std::uint16_t max_width) {
  if (!area_.contains(x, y)) return x;
  const std::uint32_t limit = std::min<std::uint32_t>(area_.right(), std::uint32_t{x} + max_width);
  std::uint32_t column = x;
  GraphemeCursor cursor(text);
  Grapheme g;
  while (cursor.next(g)) {
    if (g.control || g.width == 0) continue;
    if (column + g.width > limit) break;
    put(static_cast<std::uint16_t>(column), y, g.bytes, g.width, style);
    column += g.width;
  }
  return static_cast<std::uint16_t>(column);
}

std::uint16_t Buffer::set_line(std::uint16_t x, std::uint16_t y, const Line& line,
                               std::uint16_t max_width) {
  return set_line(x, y, line, Style{}, max_width);
}

std::uint16_t Buffer::set_line(std::uint16_t x, std::uint16_t y, const Line& line,
                               const Style& base, std::uint16_t max_width) {
  const Style line_style = patch(base, line.style);
  std::uint16_t column = x;
  std::uint16_t left = max_width;
  for (const Span& span : line.spans) {
    if (left == 0) break;
    const std::uint16_t end =
        set_string(column, y, span.content, patch(line_style, span.style), left);
    left = static_cast<std::uint16_t>(left - (end - column));
    // A wide grapheme that did not fit ends the line: nothing after it may
    // slip into the cell it left free.
    const bool cut = static_cast<std::size_t>(end - column) < span.width();
    column = end;
    if (cut) break;
  }
  return column;
}

void Buffer::set_style(Rect area, const Style& style) {
  const Rect r = area.intersection(area_);
  for (std::uint16_t y = r.y; y < r.bottom(); ++y) {
    for (std::uint16_t x = r.x; x < r.right(); ++x) cells_[index_of(x, y)].apply(style);
  }
}

void Buffer::reset() {
  std::fill(cells_.begin(), cells_.end(), Cell{});
}

void Buffer::resize(Rect area) {
  area_ = area;
  cells_.assign(area.area(), Cell{});
}

std::string row_text(const Buffer& buffer, std::uint16_t y) {
  std::string out;
  const Rect a = buffer.area();
  if (y < a.y || y >= a.bottom()) return out;
  for (std::uint16_t x = a.x; x < a.right(); ++x) out += buffer.cell(x, y).symbol;
  return out;
}

}  // namespace vortelo::tui

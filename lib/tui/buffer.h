#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tui/rect.h"
#include "tui/style.h"
#include "tui/text.h"

namespace vortelo::tui {

// One screen cell: the grapheme shown there and its attributes. A wide
// grapheme lives in its first cell; the cell it covers to the right holds an
// empty symbol.
struct Cell {
  std::string symbol = " ";
  Color fg = Color::Reset;
  Color bg = Color::Reset;
  Color underline_color = Color::Reset;
  Modifiers modifiers{};

  // Changes only what `style` sets.
  void apply(const Style& style);
  // The cell's look as a style that sets everything.
  Style style() const;
  bool is_continuation() const { return symbol.empty(); }
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A grid of cells over a screen area; coordinates are absolute screen
// positions.
class Buffer {
 public:
  Buffer() = default;
  // Blank cells over `area`.
  explicit Buffer(Rect area);

  Rect area() const { return area_; }
  std::span<const Cell> cells() const { return cells_; }

  // The cell at an absolute position; a position outside the area is a
  // broken invariant and aborts.
  const Cell& cell(std::uint16_t x, std::uint16_t y) const;
  Cell& cell(std::uint16_t x, std::uint16_t y);
  // Null outside the area.
  const Cell* find(std::uint16_t x, std::uint16_t y) const;

  // Draws `text` from (x, y) rightwards, taking at most `max_width` cells
  // and never passing the area's right edge; a wide grapheme that does not
  // fit whole is left out, and so is everything after it. Control
  // characters and zero-width graphemes are skipped. Returns the column
  // after the last cell written.
  std::uint16_t set_string(std::uint16_t x, std::uint16_t y, std::string_view text,
                           const Style& style, std::uint16_t max_width = UINT16_MAX);
  // The same for the spans of a line, each with `line.style` under its own.
  std::uint16_t set_line(std::uint16_t x, std::uint16_t y, const Line& line,
                         std::uint16_t max_width = UINT16_MAX);
  std::uint16_t set_line(std::uint16_t x, std::uint16_t y, const Line& line, const Style& base,
                         std::uint16_t max_width);
  // Applies `style` to every cell of `area` that lies in the buffer.
  void set_style(Rect area, const Style& style);

  // Every cell blank again.
  void reset();
  // Blank cells over a new area.
  void resize(Rect area);

 private:
  std::size_t index_of(std::uint16_t x, std::uint16_t y) const;
  // Writes one grapheme, mending any wide grapheme it cuts in half.
  void put(std::uint16_t x, std::uint16_t y, std::string_view symbol, std::size_t width,
           const Style& style);

  Rect area_;
  std::vector<Cell> cells_{};
};

// Row `y` (absolute) as text: the symbols of its cells, left to right.
std::string row_text(const Buffer& buffer, std::uint16_t y);

}  // namespace vortelo::tui

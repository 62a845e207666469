#pragma once

#include <cstdint>

namespace vortelo::tui {

// A cell position on the screen, 0-based from the top-left corner.
struct Position {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// A rectangle of cells. Sums that could pass 65535 saturate there.
struct Rect {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;

  bool empty() const { return width == 0 || height == 0; }
  // One past the last column and row, saturating at 65535.
  std::uint16_t right() const;
  std::uint16_t bottom() const;
  std::uint32_t area() const { return std::uint32_t{width} * height; }

  // The rectangle less `horizontal` cells on the left and right and
  // `vertical` on the top and bottom; the zero rectangle when too small.
  Rect inner(std::uint16_t horizontal = 1, std::uint16_t vertical = 1) const;

  // x <= column < x + width and y <= row < y + height, sums saturating.
  bool contains(std::uint16_t column, std::uint16_t row) const;

  // The part of this rectangle that also lies in `other` (zero-sized when
  // they do not meet).
  Rect intersection(const Rect& other) const;
};

}  // namespace vortelo::tui

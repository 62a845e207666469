#pragma once

#include <cstdint>
#include <vector>

#include "tui/rect.h"

namespace vortelo::tui {

// A size rule for one piece of a split.
struct Constraint {
  enum class Kind : std::uint8_t { Length, Min };
  Kind kind = Kind::Length;
  std::uint16_t value = 0;

  // Exactly n rows (fewer only when the area runs out).
  static Constraint length(std::uint16_t n) { return {Kind::Length, n}; }
  // At least n rows; takes its share of what the exact pieces leave.
  static Constraint min(std::uint16_t n) { return {Kind::Min, n}; }
  friend bool operator==(const Constraint&, const Constraint&) = default;
};

// Cuts `area` into rows of full width, one rectangle per constraint, top to
// bottom. When the area is too short, earlier pieces get their size first and
// later ones shrink, down to zero rows. Rows left over go to the `Min`
// pieces, shared evenly (the first ones take the remainder); with no `Min`
// piece they stay unused at the bottom.
std::vector<Rect> split_vertical(Rect area, const std::vector<Constraint>& constraints);

}  // namespace vortelo::tui

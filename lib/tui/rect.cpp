#include "tui/rect.h"

#include <algorithm>

namespace vortelo::tui {
namespace {

std::uint16_t saturating_add(std::uint16_t a, std::uint16_t b) {
  const std::uint32_t sum = std::uint32_t{a} + b;
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(sum, UINT16_MAX));
}

}  // namespace

std::uint16_t Rect::right() const {
  return saturating_add(x, width);
}
std::uint16_t Rect::bottom() const {
  return saturating_add(y, height);
}

Rect Rect::inner(std::uint16_t horizontal, std::uint16_t vertical) const {
  if (std::uint32_t{width} < 2u * horizontal || std::uint32_t{height} < 2u * vertical) return {};
  return Rect{saturating_add(x, horizontal), saturating_add(y, vertical),
              static_cast<std::uint16_t>(width - 2 * horizontal),
              static_cast<std::uint16_t>(height - 2 * vertical)};
}

bool Rect::contains(std::uint16_t column, std::uint16_t row) const {
  return column >= x && column < right() && row >= y && row < bottom();
}

Rect Rect::intersection(const Rect& other) const {
  const std::uint16_t x1 = std::max(x, other.x);
  const std::uint16_t y1 = std::max(y, other.y);
  const std::uint16_t x2 = std::min(right(), other.right());
  const std::uint16_t y2 = std::min(bottom(), other.bottom());
  if (x2 <= x1 || y2 <= y1) return {};
  return Rect{x1, y1, static_cast<std::uint16_t>(x2 - x1), static_cast<std::uint16_t>(y2 - y1)};
}

}  // namespace vortelo::tui

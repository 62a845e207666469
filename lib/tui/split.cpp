#include "tui/split.h"

#include <algorithm>
#include <cstddef>

namespace vortelo::tui {

std::vector<Rect> split_vertical(Rect area, const std::vector<Constraint>& constraints) {
  std::vector<std::uint16_t> rows(constraints.size(), 0);
  std::uint16_t left = area.height;
  std::size_t min_count = 0;
  for (std::size_t i = 0; i < constraints.size(); ++i) {
    rows[i] = std::min(constraints[i].value, left);
    left = static_cast<std::uint16_t>(left - rows[i]);
    if (constraints[i].kind == Constraint::Kind::Min) ++min_count;
  }
  if (min_count > 0) {
    const std::size_t share = left / min_count;
    std::size_t remainder = left % min_count;
    for (std::size_t i = 0; i < constraints.size(); ++i) {
      if (constraints[i].kind != Constraint::Kind::Min) continue;
      std::size_t extra = share;
      if (remainder > 0) {
        ++extra;
        --remainder;
      }
      rows[i] = static_cast<std::uint16_t>(rows[i] + extra);
    }
  }
  std::vector<Rect> out;
  out.reserve(constraints.size());
  std::uint16_t y = area.y;
  for (const std::uint16_t h : rows) {
    out.push_back(Rect{area.x, y, area.width, h});
    y = static_cast<std::uint16_t>(y + h);
  }
  return out;
}

}  // namespace vortelo::tui

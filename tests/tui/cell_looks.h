#pragma once

// Test helper: a buffer's rows as text and as one letter per cell naming the
// cell's look, so that a drawing can be compared row by row at a glance.

#include <string>
#include <utility>
#include <vector>

#include "tui/buffer.h"

namespace vortelo::tui::testing {

struct Look {
  char letter;
  Color fg = Color::Reset;
  Modifiers modifiers{};
  Color bg = Color::Reset;
};

inline std::vector<std::string> text_rows(const Buffer& b) {
  std::vector<std::string> rows;
  for (std::uint16_t y = b.area().y; y < b.area().bottom(); ++y) rows.push_back(row_text(b, y));
  return rows;
}

// '.' for a default cell, the letter of the matching look, '?' for a look
// not in the legend.
inline std::vector<std::string> look_rows(const Buffer& b, const std::vector<Look>& legend) {
  std::vector<std::string> rows;
  for (std::uint16_t y = b.area().y; y < b.area().bottom(); ++y) {
    std::string row;
    for (std::uint16_t x = b.area().x; x < b.area().right(); ++x) {
      const Cell& c = b.cell(x, y);
      char letter = '?';
      if (c.fg == Color::Reset && c.bg == Color::Reset && c.modifiers.empty()) letter = '.';
      for (const Look& l : legend) {
        if (c.fg == l.fg && c.bg == l.bg && c.modifiers == l.modifiers) letter = l.letter;
      }
      row += letter;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vortelo::tui::testing

#include "tui/diff.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "tui/escape.h"
#include "tui/grapheme.h"

namespace vortelo::tui {
namespace {

// SGR parameters of the 16 palette colours as foreground; background adds 10.
int foreground_code(Color c) {
  switch (c) {
    case Color::Reset:
      return 39;
    case Color::Black:
      return 30;
    case Color::Red:
      return 31;
    case Color::Green:
      return 32;
    case Color::Yellow:
      return 33;
    case Color::Blue:
      return 34;
    case Color::Magenta:
      return 35;
    case Color::Cyan:
      return 36;
    case Color::Gray:
      return 37;
    case Color::DarkGray:
      return 90;
    case Color::LightRed:
      return 91;
    case Color::LightGreen:
      return 92;
    case Color::LightYellow:
      return 93;
    case Color::LightBlue:
      return 94;
    case Color::LightMagenta:
      return 95;
    case Color::LightCyan:
      return 96;
    case Color::White:
      return 97;
  }
  return 39;
}

std::string underline_color_params(Color c) {
  if (c == Color::Reset) return "59";
  // Palette index 0-15, in the order of the enumeration after Reset.
  return "58;5;" + std::to_string(static_cast<int>(c) - 1);
}

struct ModifierCode {
  Modifier modifier;
  int on;
  int off;
};

// Bold and dim share their "off" code (22), and so do the two blinks (25).
constexpr ModifierCode MODIFIER_CODES[] = {
    {Modifier::Bold, 1, 22},       {Modifier::Dim, 2, 22},       {Modifier::Italic, 3, 23},
    {Modifier::Underlined, 4, 24}, {Modifier::SlowBlink, 5, 25}, {Modifier::RapidBlink, 6, 25},
    {Modifier::Reversed, 7, 27},   {Modifier::Hidden, 8, 28},    {Modifier::CrossedOut, 9, 29},
};

// What the terminal currently draws with.
struct Pen {
  Color fg = Color::Reset;
  Color bg = Color::Reset;
  Color underline_color = Color::Reset;
  Modifiers modifiers;
  friend bool operator==(const Pen&, const Pen&) = default;
};

Pen pen_of(const Cell& cell, bool colors) {
  Pen p;
  p.modifiers = cell.modifiers;
  if (colors) {
    p.fg = cell.fg;
    p.bg = cell.bg;
    p.underline_color = cell.underline_color;
  }
  return p;
}

void add_param(std::string& params, int code) {
  if (!params.empty()) params += ';';
  params += std::to_string(code);
}

// One SGR sequence that turns `from` into `to`, or nothing when equal.
std::string sgr_change(const Pen& from, const Pen& to) {
  std::string params;
  const Modifiers removed = from.modifiers.without(to.modifiers);
  Modifiers added = to.modifiers.without(from.modifiers);
  bool off_written[30] = {};
  for (const ModifierCode& m : MODIFIER_CODES) {
    if (!removed.contains(m.modifier) || off_written[m.off]) continue;
    add_param(params, m.off);
    off_written[m.off] = true;
  }
  // An "off" code shared by two modifiers also ends the one that stays.
  for (const ModifierCode& m : MODIFIER_CODES) {
    if (off_written[m.off] && to.modifiers.contains(m.modifier)) added |= m.modifier;
  }
  for (const ModifierCode& m : MODIFIER_CODES) {
    if (added.contains(m.modifier)) add_param(params, m.on);
  }
  if (from.fg != to.fg) add_param(params, foreground_code(to.fg));
  if (from.bg != to.bg) add_param(params, foreground_code(to.bg) + 10);
  if (from.underline_color != to.underline_color) {
    if (!params.empty()) params += ';';
    params += underline_color_params(to.underline_color);
  }
  if (params.empty()) return {};
  return "\x1b[" + params + "m";
}

std::size_t symbol_width(const Cell& cell) {
  return display_width(cell.symbol);
}

}  // namespace

std::string diff_bytes(const Buffer& previous, const Buffer& next, bool colors) {
  const Rect area = next.area();
  Buffer blank;
  const Buffer* before = &previous;
  if (previous.area() != area) {
    blank = Buffer(area);
    before = &blank;
  }
  const auto old_cells = before->cells();
  const auto new_cells = next.cells();

  std::string out;
  Pen pen;
  std::optional<Position> cursor;
  // Cells still covered by a wide grapheme that is being replaced: they must
  // be written even when unchanged, since the terminal blanked them.
  std::size_t invalidated = 0;
  // Cells covered by the wide grapheme just written.
  std::size_t to_skip = 0;
  for (std::size_t i = 0; i < new_cells.size(); ++i) {
    const Cell& now = new_cells[i];
    const Cell& was = old_cells[i];
    const bool changed = now.symbol != was.symbol || pen_of(now, colors) != pen_of(was, colors);
    if (!now.is_continuation() && to_skip == 0 && (changed || invalidated > 0)) {
      const auto x = static_cast<std::uint16_t>(area.x + i % area.width);
      const auto y = static_cast<std::uint16_t>(area.y + i / area.width);
      if (cursor != Position{x, y}) out += cursor_to(x, y);
      const Pen want = pen_of(now, colors);
      out += sgr_change(pen, want);
      pen = want;
      out += now.symbol;
      const std::uint32_t after = std::uint32_t{x} + std::max<std::size_t>(symbol_width(now), 1);
      // At the right edge the terminal's cursor waits to wrap: its place is
      // not to be trusted.
      if (after < area.right()) {
        cursor = Position{static_cast<std::uint16_t>(after), y};
      } else {
        cursor.reset();
      }
    }
    const std::size_t now_width = symbol_width(now);
    to_skip = now_width > 0 ? now_width - 1 : 0;
    const std::size_t affected = std::max(now_width, symbol_width(was));
    invalidated = std::max(affected, invalidated);
    if (invalidated > 0) --invalidated;
  }
  if (pen != Pen{}) out += "\x1b[0m";
  return out;
}

}  // namespace vortelo::tui

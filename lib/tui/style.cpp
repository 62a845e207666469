#include "tui/style.h"

namespace vortelo::tui {

Style patch(const Style& base, const Style& over) {
  Style out = base;
  if (over.fg) out.fg = over.fg;
  if (over.bg) out.bg = over.bg;
  if (over.underline_color) out.underline_color = over.underline_color;
  out.add_modifier = base.add_modifier.without(over.sub_modifier) | over.add_modifier;
  out.sub_modifier = base.sub_modifier.without(over.add_modifier) | over.sub_modifier;
  return out;
}

}  // namespace vortelo::tui

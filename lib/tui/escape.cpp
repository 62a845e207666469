#include "tui/escape.h"

namespace vortelo::tui {

std::string cursor_to(std::uint16_t column, std::uint16_t row) {
  std::string out = "\x1b[";
  out += std::to_string(std::uint32_t{row} + 1);
  out += ';';
  out += std::to_string(std::uint32_t{column} + 1);
  out += 'H';
  return out;
}

}  // namespace vortelo::tui

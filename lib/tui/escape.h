#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vortelo::tui {

inline constexpr std::string_view CLEAR_ALL = "\x1b[2J";
inline constexpr std::string_view HIDE_CURSOR = "\x1b[?25l";
inline constexpr std::string_view SHOW_CURSOR = "\x1b[?25h";

// Moves the cursor to a 0-based column and row.
std::string cursor_to(std::uint16_t column, std::uint16_t row);

}  // namespace vortelo::tui

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vortelo::tui {

inline constexpr std::string_view kClearAll = "\x1b[2J";
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";

// Moves the cursor to a 0-based column and row.
std::string cursor_to(std::uint16_t column, std::uint16_t row);

}  // namespace vortelo::tui

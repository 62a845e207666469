#pragma once

#include <algorithm>
#include <cstdint>

namespace vortelo {

// The two pane percentages kept in the layout file. Any value may arrive from
// outside; users hold it within 10..90 with `hold_pct` before use.
struct LayoutConfig {
  uint16_t left_pct = 40;     // share of the width given to the left column
  uint16_t matches_pct = 60;  // share of the lists' height given to the matches list

  friend bool operator==(const LayoutConfig&, const LayoutConfig&) = default;
};

inline constexpr uint16_t MIN_PCT = 10;
inline constexpr uint16_t MAX_PCT = 90;

constexpr uint16_t hold_pct(uint16_t pct) {
  return std::clamp(pct, MIN_PCT, MAX_PCT);
}

}  // namespace vortelo

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vortelo {

// Every pane title is picked from candidates ordered from the longest to the
// shortest: the first whose character count plus the two border corners fits
// the pane's whole width wins; when none fits, the last one is taken and the
// border cuts it. Widths count characters (scalar values), not cells.

// Over fixed texts; `candidates` is never empty.
std::string_view pick_title(std::span<const std::string_view> candidates, uint16_t width);

// The first candidate is a hint offered only while the query is empty.
std::string_view pick_title_with_hint(bool query_is_empty,
                                      std::span<const std::string_view> candidates, uint16_t width);

// Over titles formatted for the frame; the empty text for an empty list.
std::string fit_title(std::span<const std::string> candidates, uint16_t width);

}  // namespace vortelo

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "tui/frame.h"
#include "tui/rect.h"
#include "tui/style.h"
#include "tui/text.h"
#include "view/view_cache.h"

namespace vortelo {

// The screen of one frame, chosen afresh from the state.
enum class ScreenMode : uint8_t { LegalViewer, EntryFullscreen, Normal };

ScreenMode screen_mode(const AppState& state);

// Title candidates, longest first. The search titles are templates whose
// "{}" take the headword and the inflection key counts (see search_titles).
inline constexpr std::array<std::string_view, 4> SEARCH_TITLES{
    " vortelo {} · {} · ctrl+l: legal ", " vortelo {} · {} ", " vrt {} ", " vrt "};
inline constexpr std::array<std::string_view, 2> MATCHES_TITLES{
    " matches (type to search, Tab to switch) ", " matches "};
inline constexpr std::array<std::string_view, 3> INFLECTIONS_TITLES{
    " inflections (type to search, Tab to switch) ", " inflections ", " infl "};
inline constexpr std::array<std::string_view, 3> ENTRY_TITLES{
    " entry (ctrl+f or click here to fullscreen) ", " entry (click here to fullscreen) ",
    " entry "};
inline constexpr std::array<std::string_view, 3> ENTRY_FULLSCREEN_TITLES{
    " entry (ctrl+f, click here, enter, or type to return) ", " entry (click here to return) ",
    " entry "};

inline constexpr tui::Style NO_MATCHES_STYLE{.fg = tui::Color::Red};
inline constexpr tui::Style FOCUSED_BORDER_STYLE{.fg = tui::Color::Cyan};
inline constexpr tui::Style UNFOCUSED_BORDER_STYLE{.fg = tui::Color::DarkGray};
inline constexpr tui::Style SELECTED_ROW_STYLE{.add_modifier = tui::Modifier::Reversed};
inline constexpr tui::Style INFLECTION_ARROW_STYLE{.fg = tui::Color::DarkGray};
inline constexpr tui::Style INFLECTION_BASE_STYLE{.fg = tui::Color::Cyan};

// SEARCH_TITLES filled with the two key counts in plain decimal.
std::array<std::string, 4> search_titles(uint64_t headword_count, uint64_t inflection_count);

// Draws the whole frame from the state and records the panes in `view`. The
// entry pane's and the viewer's clamped scroll offsets are written back.
void draw_screen(tui::Frame& frame, AppState& state, ViewCache& view);

// The search box: "> " and the query, red with its border while nothing was
// found, titled by the longest formatted title that fits.
void render_search_box(tui::Frame& frame, const AppState& state, tui::Rect area,
                       std::span<const std::string> titles);

// One list pane, its border coloured by focus; the selection (none for an
// empty list) is shown with "> " and `highlight`.
void render_list(tui::Frame& frame, std::vector<tui::Line> items, std::string_view title,
                 tui::Rect area, bool focused, std::size_t selected, const tui::Style& highlight);

// The entry pane: its lines, rebuilt only when the state's revision or the
// inner width changed since they were cached in `view`; `entry_scroll` is
// lowered to the last page and stored back.
void render_entry_pane(tui::Frame& frame, AppState& state, ViewCache& view, tui::Rect area,
                       std::span<const std::string_view> titles);

}  // namespace vortelo

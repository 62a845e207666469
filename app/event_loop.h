#pragma once

#include <chrono>
#include <functional>

#include "error/error.h"
#include "model/app_state.h"
#include "model/layout_config.h"
#include "term/event.h"
#include "term/event_source.h"
#include "term/terminal.h"
#include "view/view_cache.h"

namespace vortelo {

// The longest wait for one input event; a time-out draws nothing.
inline constexpr std::chrono::milliseconds POLL_TIMEOUT{250};

// What the loop does after an event.
enum class Outcome : uint8_t {
  Idle,    // wait for the next event without drawing
  Draw,    // draw the screen again
  Redraw,  // draw the whole screen afresh: what it shows is unknown
  Quit,    // leave the loop with success
};

// Writes the layout file; called on the left release that ends a divider drag.
using SaveLayout = std::function<void(const LayoutConfig&)>;

// Applies one input event: keys through `key_action`, left-button events
// through the divider drag or the hit test, the wheel as scrolling.
Outcome handle_event(const term::Event& event, AppState& state, ViewCache& view,
                     const SaveLayout& save_layout);

// Draws, then waits for and handles events until the user quits; a draw
// waits until the events read with the last one are handled. A failure to
// draw, to wait or to read ends the loop with that error.
Result<void> run_loop(term::Terminal& terminal, term::EventSource& events, AppState& state,
                      ViewCache& view, const SaveLayout& save_layout);

}  // namespace vortelo

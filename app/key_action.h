#pragma once

#include <optional>

#include "model/action.h"
#include "term/event.h"

namespace vortelo {

// The action of a key press, if any. Esc and Ctrl+c give Close; whether that
// quits is the event loop's decision. Repeats and releases give nothing.
std::optional<Action> key_action(const term::KeyEvent& key);

}  // namespace vortelo

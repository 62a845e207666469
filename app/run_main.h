#pragma once

#include "error/error.h"
#include "term/raw_mode.h"
#include "term/terminal.h"
#include "view/view_cache.h"

namespace vortelo {

// The whole life of the program: loads the embedded dictionary, switches the
// terminal to full-screen use, runs the event loop and switches the terminal
// back. A failure while loading leaves the terminal untouched; one while
// setting it up leaves on what was switched on; one in the loop is returned
// after the terminal has been restored.
Result<void> run_main();

// Switches the terminal back after the loop: raw mode off, mouse reporting
// off, the normal screen, the cursor shown. The first failing step's error
// replaces `loop_result` and skips the steps after it.
Result<void> restore_terminal(term::Terminal& terminal, term::RawMode& raw_mode, ViewCache& view,
                              Result<void> loop_result);

}  // namespace vortelo

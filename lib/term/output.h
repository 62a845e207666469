#pragma once

#include <string_view>

#include "error/error.h"
#include "tui/escape.h"

namespace vortelo::term {

// DEC private mode 1049.
inline constexpr std::string_view ENTER_ALTERNATE_SCREEN = "\x1b[?1049h";
inline constexpr std::string_view LEAVE_ALTERNATE_SCREEN = "\x1b[?1049l";
// Press and release, drag, any motion, decimal and SGR coordinates: 40 bytes
// written at once.
inline constexpr std::string_view ENABLE_MOUSE_CAPTURE =
    "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
inline constexpr std::string_view DISABLE_MOUSE_CAPTURE =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// Mouse reporting off, the normal screen and the cursor shown, in the order
// of the normal exit: for a restore that must be written in one go.
inline constexpr std::string_view RESET_SCREEN_MODES =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1049l\x1b[?25h";
static_assert(RESET_SCREEN_MODES.substr(0, DISABLE_MOUSE_CAPTURE.size()) == DISABLE_MOUSE_CAPTURE &&
              RESET_SCREEN_MODES.substr(DISABLE_MOUSE_CAPTURE.size(),
                                        LEAVE_ALTERNATE_SCREEN.size()) == LEAVE_ALTERNATE_SCREEN &&
              RESET_SCREEN_MODES.ends_with(tui::SHOW_CURSOR));
// Raw mode's companions switched on again after a stop.
inline constexpr std::string_view ENTER_SCREEN_MODES =
    "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
static_assert(ENTER_SCREEN_MODES.starts_with(ENTER_ALTERNATE_SCREEN) &&
              ENTER_SCREEN_MODES.ends_with(ENABLE_MOUSE_CAPTURE));

// Writes all of `bytes` to `fd`, again after an interrupting signal; false
// when a write fails. Async-signal-safe.
bool write_all(int fd, std::string_view bytes);

// Writes all of `bytes` to standard output (unbuffered, so each call is one
// write unless the kernel takes it in parts).
Result<void> write_stdout(std::string_view bytes);
// Standard output is written unbuffered; this waits for nothing and exists
// so that callers state where a batch of output ends.
Result<void> flush_stdout();

// Colours are written unless the environment variable "NO_COLOR" is set and
// not empty.
bool colors_enabled();

}  // namespace vortelo::term

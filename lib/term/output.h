#pragma once

#include <string_view>

#include "error/error.h"
#include "tui/escape.h"

namespace vortelo::term {

// DEC private mode 1049.
inline constexpr std::string_view kEnterAlternateScreen = "\x1b[?1049h";
inline constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
// Press and release, drag, any motion, decimal and SGR coordinates: 40 bytes
// written at once.
inline constexpr std::string_view kEnableMouseCapture =
    "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
inline constexpr std::string_view kDisableMouseCapture =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// Mouse reporting off, the normal screen and the cursor shown, in the order
// of the normal exit: for a restore that must be written in one go.
inline constexpr std::string_view kResetScreenModes =
    "\x1b[?1006l\x1b[?1015l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1049l\x1b[?25h";
static_assert(kResetScreenModes.substr(0, kDisableMouseCapture.size()) == kDisableMouseCapture &&
              kResetScreenModes.substr(kDisableMouseCapture.size(), kLeaveAlternateScreen.size()) ==
                  kLeaveAlternateScreen &&
              kResetScreenModes.ends_with(tui::kShowCursor));
// Raw mode's companions switched on again after a stop.
inline constexpr std::string_view kEnterScreenModes =
    "\x1b[?1049h\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1015h\x1b[?1006h";
static_assert(kEnterScreenModes.starts_with(kEnterAlternateScreen) &&
              kEnterScreenModes.ends_with(kEnableMouseCapture));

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

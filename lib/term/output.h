#pragma once

#include <string_view>

#include "error/error.h"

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

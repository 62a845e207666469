#pragma once

#include <string>

#include "tui/buffer.h"

namespace vortelo::tui {

// The bytes that turn a screen showing `previous` into one showing `next`:
// only cells that changed (and those a changed wide grapheme covered), with a
// cursor move only where the next cell is not where the cursor already is,
// and SGR changes only where the attributes differ. The terminal's
// attributes are taken to be the defaults before and are left so after.
// With `colors` false no colour is ever written; attributes still are.
// Buffers over different areas are compared as if `previous` were blank.
std::string diff_bytes(const Buffer& previous, const Buffer& next, bool colors);

}  // namespace vortelo::tui

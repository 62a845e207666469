#pragma once

#include <cstdint>

#include "error/error.h"

namespace vortelo::term {

struct Size {
  std::uint16_t cols = 0;
  std::uint16_t rows = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The window size of "/dev/tty", else of standard output, else what "tput
// cols" and "tput lines" print. A zero size counts as unknown.
Result<Size> terminal_size();

}  // namespace vortelo::term

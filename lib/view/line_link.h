#pragma once

#include <cstdint>
#include <string>

namespace vortelo {

// A clickable range of one rendered entry-pane line. Columns count characters
// from the start of the line, prefix included, not terminal cells.
struct LineLink {
  uint16_t start_col = 0;
  uint16_t end_col = 0;  // exclusive
  std::string target;    // the word a click searches for

  friend bool operator==(const LineLink&, const LineLink&) = default;
};

}  // namespace vortelo

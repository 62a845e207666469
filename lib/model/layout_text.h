#pragma once

#include <string>
#include <string_view>

#include "error/error.h"
#include "model/layout_config.h"

namespace vortelo {

// Reads the two percentages from the root table of a TOML text. A missing
// key takes its default; a value that is not an integer from 0 to 65535, a
// repeated key or text that is not TOML is an error. Other keys are ignored.
Result<LayoutConfig> read_layout_config(std::string_view text);

// The percentages of a layout file's text, each held within 10..90; any
// reading error gives the defaults for both.
LayoutConfig load_layout(std::string_view text);

// The three-line text the program writes, with both values held in 10..90.
std::string layout_file_text(const LayoutConfig& config);

}  // namespace vortelo

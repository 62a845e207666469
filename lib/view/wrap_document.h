#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vortelo {

// Wraps a document with hard line breaks to `width` characters (at least 1).
// Every line keeps its leading white space as the indent of all its wrapped
// lines, unless the indent leaves fewer than two characters for text; words
// are joined by single spaces, and a word too long for a line is cut by
// characters. Blank lines stay as empty lines.
std::vector<std::string> wrap_document(std::string_view text, uint16_t width);

}  // namespace vortelo

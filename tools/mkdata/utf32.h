#pragma once

#include <string>
#include <string_view>

namespace vortelo::mkdata {

// Simple case folding for the Latin letters the morphology knows: ASCII,
// Latin-1 and Latin Extended-A.
char32_t fold_case(char32_t c);

// The inverse of fold_case.
char32_t upper_case(char32_t c);

std::string encode_utf8(std::u32string_view text);
// Malformed input decodes to something, never past the end of the text.
std::u32string decode_utf8(std::string_view text);

}  // namespace vortelo::mkdata

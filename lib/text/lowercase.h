#pragma once

#include <string>
#include <string_view>

namespace vortelo {

// The Unicode default toLowercase of one word: full mappings (U+0130 becomes
// U+0069 U+0307) and the Final_Sigma rule judged within the word; no
// language tailoring.
std::string lowercase_word(std::string_view word);

// The same appended to `out`, so that many words can share one buffer.
void append_lowercase_word(std::string& out, std::string_view word);

}  // namespace vortelo

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vortelo::mkdata {

// A source text as a reader should see it: wiki links reduced to their
// label, template braces and parameters, image captions, footnote marks,
// HTML tags and entities and "#Language" anchors removed, TeX formulas in
// plain signs, empty parentheses dropped and unpaired ones paired, white
// space collapsed to single spaces, a separator left without its item and
// trailing separators trimmed, external links dropped. May give the empty
// text.
std::string clean_text(std::string_view text);

// The items of a comma-separated list, split only at commas outside
// parentheses and brackets, each cleaned; empty items are dropped.
std::vector<std::string> split_list(std::string_view text);

}  // namespace vortelo::mkdata

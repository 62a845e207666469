#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vortelo::mkdata {

// The bank's part-of-speech names; a gloss record names one by its index.
inline constexpr std::array<std::string_view, 24> POS_NAMES{
    "noun", "verb",    "adj",      "name",     "adv",    "pron",  "phrase",    "num",
    "intj", "proverb", "suffix",   "postp",    "prefix", "conj",  "character", "contraction",
    "prep", "det",     "particle", "interfix", "symbol", "punct", "abbrev",    "devlog"};

// The index in POS_NAMES of a name, if it is one.
std::optional<unsigned> pos_index(std::string_view name);

// The name for a FreeDict part-of-speech tag ("n", "v", "pn", "numeral",
// ...). An article without a tag, or with one the table lacks, is a phrase.
std::string_view pos_name_for_tag(std::string_view tag);

}  // namespace vortelo::mkdata

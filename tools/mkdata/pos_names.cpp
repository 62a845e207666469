#include "tools/mkdata/pos_names.h"

#include <utility>

namespace vortelo::mkdata {

std::optional<unsigned> pos_index(std::string_view name) {
  for (unsigned i = 0; i < POS_NAMES.size(); ++i)
    if (POS_NAMES[i] == name) return i;
  return std::nullopt;
}

std::string_view pos_name_for_tag(std::string_view tag) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> TAGS{{
      {"n", "noun"},
      {"v", "verb"},
      {"adj", "adj"},
      {"pn", "name"},
      {"adv", "adv"},
      {"pronoun", "pron"},
      {"phraseologicalUnit", "phrase"},
      {"idiom", "phrase"},
      {"numeral", "num"},
      {"interjection", "intj"},
      {"proverb", "proverb"},
      {"suffix", "suffix"},
      {"postposition", "postp"},
      {"prefix", "prefix"},
      {"conjunction", "conj"},
      {"preposition", "prep"},
      {"determiner", "det"},
      {"article", "det"},
      {"particle", "particle"},
      {"symbol", "symbol"},
      {"punctuation", "punct"},
      {"abbreviation", "abbrev"},
  }};
  for (auto [from, to] : TAGS)
    if (from == tag) return to;
  return "phrase";
}

}  // namespace vortelo::mkdata

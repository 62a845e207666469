#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"

namespace vortelo::mkdata {

// One numbered sense of a FreeDict article: the line of translations (comma
// separated, in the other language) and the definitions that follow it.
struct SourceSense {
  std::string translations;
  std::vector<std::string> definitions;
};

// A FreeDict article as dictfmt renders it: a first line "headword /ipa/
// <pos>" (pronunciations and part of speech optional), then its senses, each
// either numbered "N. translations" or, for a lone sense, unnumbered.
struct SourceArticle {
  std::string headword;
  std::string pos_tag;  // the text inside "<...>", empty when there is none
  std::vector<SourceSense> senses;
};

// Fails on an article with an empty first line.
Result<SourceArticle> parse_source_article(std::string_view text);

}  // namespace vortelo::mkdata

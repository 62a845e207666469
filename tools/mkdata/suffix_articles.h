#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/mkdata/source_article.h"

namespace vortelo::mkdata {

// Finnish suffixes ("-kin") to the English words that the English–Finnish
// dictionary translates to them ("also", "too").
using SuffixWords = std::unordered_map<std::string, std::vector<std::string>>;

SuffixWords suffix_words(std::span<const SourceArticle> eng_fin);

// Debian's Finnish–English file stores its suffix articles without their
// leading hyphen ("kin" for "-kin") and with the first character of every
// translation cut: an English suffix loses only its hyphen ("er" for "-er"),
// a word loses its first letter ("lso" for "also"). The article comes back
// keyed with the hyphen; a suffix gets its hyphen back, a word that the
// English–Finnish side gives for the suffix is put back whole, and the other
// cut words are dropped, since once one translation of an article is a word
// (or a phrase) all of them are. Its Finnish definitions stay. Any other
// article comes back as it is.
SourceArticle keyed_suffix_article(const SourceArticle& article, const SuffixWords& words);

}  // namespace vortelo::mkdata

#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "tools/mkdata/source_article.h"

namespace vortelo::mkdata {

// The meanings of one headword under one part of speech.
struct LexiconSense {
  unsigned pos_index = 0;  // into POS_NAMES
  std::vector<std::string> meanings;
};

// A headword's senses, one per part of speech, in the order the parts of
// speech were first met.
struct LexiconEntry {
  std::vector<LexiconSense> senses;
};

// Finnish headword to its entry, in byte order of the headwords.
using Lexicon = std::map<std::string, LexiconEntry>;

// Limits that keep an entry readable (and inside the record layout).
inline constexpr size_t MAX_MEANINGS_PER_SENSE = 40;
inline constexpr size_t MAX_REVERSED_MEANINGS_PER_SENSE = 24;
inline constexpr size_t MAX_DEFINITIONS_PER_MEANING = 4;
inline constexpr size_t MAX_MEANING_BYTES = 1000;

// Merges the two FreeDict directions per Finnish headword. A Finnish–English
// sense becomes one meaning, "translations — Finnish definitions". An
// English–Finnish sense read in reverse gives each Finnish word it names a
// meaning "English word — English definitions" under the article's part of
// speech, after that word's own meanings; the senses of one English word are
// gathered into one meaning, and words that are the first translation of a
// sense come first. With `only_prefix`, only the headwords that begin with
// it are made (a slice of the dictionary).
Lexicon build_lexicon(std::span<const SourceArticle> fin_eng,
                      std::span<const SourceArticle> eng_fin, std::string_view only_prefix = {});

// Whether a translation item is fit to be a Finnish headword: a word or a
// short phrase of letters (with hyphens, apostrophes or a final full stop),
// not an explanation or a formula.
bool is_headword_like(std::string_view item);

}  // namespace vortelo::mkdata

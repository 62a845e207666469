#pragma once

#include <functional>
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
  bool own = false;  // made by the Finnish–English side
};

// A headword's senses, one per part of speech: those of the Finnish–English
// side first, the part of speech the morphology gives the word before the
// others, then in the order they were first met.
struct LexiconEntry {
  std::vector<LexiconSense> senses;
};

// Finnish headword to its entry, in byte order of the headwords.
using Lexicon = std::map<std::string, LexiconEntry>;

// The parts of speech (indexes into POS_NAMES) that the morphology gives a
// word as a base form of its own, most likely first; empty for a word it does
// not know.
using WordClasses = std::function<std::vector<unsigned>(const std::string&)>;

// Limits that keep an entry readable (and inside the record layout).
inline constexpr size_t MAX_MEANINGS_PER_SENSE = 40;
inline constexpr size_t MAX_REVERSED_MEANINGS_PER_SENSE = 24;
inline constexpr size_t MAX_DEFINITIONS_PER_MEANING = 4;
inline constexpr size_t MAX_MEANING_BYTES = 1000;

// Merges the two FreeDict directions per Finnish headword. A Finnish–English
// sense becomes one meaning, "translations — Finnish definitions"; suffix
// articles are keyed with their hyphen ("-kin"). An English–Finnish sense
// read in reverse gives each Finnish word it names a meaning "English word —
// English definitions" under the article's part of speech, after that word's
// own meanings; the senses of one English word are gathered into one
// meaning, and words that are the first translation of a sense come first.
// A comma before a Finnish clause separates no translations (so no pronoun
// or conjunction of a longer phrase stands alone), and a word the morphology
// knows only in a part of speech that cannot stand for the article's (a verb
// for a noun or adjective, any other word for a verb) gets nothing from it.
// Two meanings of one sense with the same translations become one with both
// definitions. With `only_prefix`, only the headwords that begin with it are
// made (a slice of the dictionary); without `classes`, no word's part of
// speech is known.
Lexicon build_lexicon(std::span<const SourceArticle> fin_eng,
                      std::span<const SourceArticle> eng_fin, std::string_view only_prefix = {},
                      const WordClasses& classes = {});

// Whether a translation item is fit to be a Finnish headword: a word or a
// short phrase of letters (with hyphens, apostrophes or a final full stop),
// not an explanation or a formula.
bool is_headword_like(std::string_view item);

}  // namespace vortelo::mkdata

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dict/dictionary.h"
#include "error/error.h"
#include "format/gloss_record.h"

namespace vortelo {

// An entry a word can stand for, with the base word it was reached through
// (absent when the word itself is the headword). The entry may hold no senses.
struct Candidate {
  std::optional<std::string> base_word;
  Entry entry;

  friend bool operator==(const Candidate&, const Candidate&) = default;
};

// The base words an inflection map value names, as views of the morphology's
// base word list, in stored order with repeats kept. Fails with "base id N out
// of range", "multi base id N out of range", or the multi file reader's
// message for an entry it cannot read.
Result<std::vector<std::string_view>> lemmas_of_value(const Morphology& morph, uint64_t value);

// The word's own entry first, when it is a headword; then the entries of its
// base words that differ from it, in stored order, repeats kept. Words and
// base words without a readable entry are left out.
std::vector<Candidate> resolve_word(const Dictionary& dict, std::string_view word);

// A word's values in the headword map and the inflection map, absent where it
// is no key.
struct WordValues {
  std::optional<uint64_t> headword;
  std::optional<uint64_t> form;
};

// `resolve_word` for a caller that has already walked both maps for the word.
std::vector<Candidate> resolve_word_values(const Dictionary& dict, std::string_view word,
                                           const WordValues& values);

// Where a candidate's entry would come from, before its record is read: the
// record's offset, and the base word as a view of the base word list.
struct CandidateSource {
  std::optional<std::string_view> base_word;
  uint64_t offset = 0;
};

// The sources of the candidates `resolve_word_values` gives, in its order.
// Records are not read, so a source whose record cannot be read is among
// them; `resolve_word_values` leaves its candidate out.
std::vector<CandidateSource> candidate_sources(const Dictionary& dict, std::string_view word,
                                               const WordValues& values);

}  // namespace vortelo

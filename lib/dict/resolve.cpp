/*
 * Resolves a word to dictionary entries by two routes: as a headword, and as an inflected form
 * whose base words are headwords. The two map values become record offsets first, and only then
 * are the records decoded, so the sources can be listed without decoding an entry.
 */
#include "dict/resolve.h"

#include "dict/glosses.h"
#include "dict/morphology.h"
#include "dict/record_entry.h"
#include "transducer/lookup.h"

namespace vortelo {

std::vector<Candidate> resolve_word(const Dictionary& dict, std::string_view word) {
  return resolve_word_values(
      dict, word,
      {map_get(dict.glosses.headword_map, word), map_get(dict.morph.inflection_map, word)});
}

std::vector<CandidateSource> candidate_sources(const Dictionary& dict, std::string_view word,
                                               const WordValues& values) {
  std::vector<CandidateSource> sources;
  // The word's own entry comes first; an absent base word marks it as reached directly.
  if (values.headword) sources.push_back({std::nullopt, *values.headword});
  if (!values.form) return sources;
  // Base words that cannot be read are passed over, as `base_words` does.
  Result<std::vector<std::string_view>> bases = lemmas_of_value(dict.morph, *values.form);
  if (!bases) return sources;
  for (const std::string_view base : *bases) {
    // A form listed as its own base would otherwise repeat the headword entry added above.
    if (base == word) continue;
    if (const std::optional<uint64_t> offset = map_get(dict.glosses.headword_map, base)) {
      sources.push_back({base, *offset});
    }
  }
  return sources;
}

std::vector<Candidate> resolve_word_values(const Dictionary& dict, std::string_view word,
                                           const WordValues& values) {
  std::vector<Candidate> candidates;
  for (const CandidateSource& source : candidate_sources(dict, word, values)) {
    // A record that does not decode is left out and the rest keep their order, so there may be
    // fewer candidates than sources.
    if (std::optional<Entry> entry = entry_at_offset(dict.glosses, source.offset)) {
      std::optional<std::string> base;
      if (source.base_word) base.emplace(*source.base_word);
      candidates.push_back({std::move(base), std::move(*entry)});
    }
  }
  return candidates;
}

}  // namespace vortelo

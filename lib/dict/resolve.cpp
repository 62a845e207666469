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

std::vector<Candidate> resolve_word_values(const Dictionary& dict, std::string_view word,
                                           const WordValues& values) {
  std::vector<Candidate> candidates;
  if (values.headword) {
    if (std::optional<Entry> own = entry_at_offset(dict.glosses, *values.headword)) {
      candidates.push_back({std::nullopt, std::move(*own)});
    }
  }
  if (!values.form) return candidates;
  // Base words that cannot be read are passed over, as `base_words` does.
  Result<std::vector<std::string_view>> bases = base_words_of_value(dict.morph, *values.form);
  if (!bases) return candidates;
  for (const std::string_view base : *bases) {
    if (base == word) continue;
    if (std::optional<Entry> entry = dict.glosses.lookup(base)) {
      candidates.push_back({std::string(base), std::move(*entry)});
    }
  }
  return candidates;
}

}  // namespace vortelo

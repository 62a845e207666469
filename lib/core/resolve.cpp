#include "core/resolve.h"

#include "core/glosses.h"
#include "core/morphology.h"

namespace vortelo {

std::vector<Candidate> resolve_word(const Dictionary& dict, std::string_view word) {
  std::vector<Candidate> candidates;
  if (std::optional<Entry> own = dict.glosses.lookup(word)) {
    candidates.push_back({std::nullopt, std::move(*own)});
  }
  for (const std::string_view base : dict.morph.base_words(word)) {
    if (base == word) continue;
    if (std::optional<Entry> entry = dict.glosses.lookup(base)) {
      candidates.push_back({std::string(base), std::move(*entry)});
    }
  }
  return candidates;
}

}  // namespace vortelo

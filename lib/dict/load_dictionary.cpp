#include "dict/load_dictionary.h"

#include <utility>

namespace vortelo {

Result<LoadedDictionary> load_dictionary(const DictionaryFiles& files) {
  // The base word list is made while the record area decompresses; a
  // failure of the glosses is still the one reported first.
  Result<PendingGlosses> pending = begin_glosses_load(files.glosses_fst, files.glosses_bin);
  if (!pending) return std::unexpected(std::move(pending.error()));
  Result<Morphology> morph =
      Morphology::load(files.inflections_fst, files.inflections_multi, pending->headword_map);
  Result<Glosses> glosses = finish_glosses_load(std::move(*pending));
  if (!glosses) return std::unexpected(std::move(glosses.error()));
  if (!morph) return std::unexpected(std::move(morph.error()));
  return LoadedDictionary{std::move(*glosses), std::move(*morph)};
}

}  // namespace vortelo

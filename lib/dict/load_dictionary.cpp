#include "dict/load_dictionary.h"

#include <utility>

namespace vortelo {

Result<LoadedDictionary> load_dictionary(const DictionaryFiles& files) {
  Result<Glosses> glosses = Glosses::load(files.glosses_fst, files.glosses_bin);
  if (!glosses) return std::unexpected(std::move(glosses.error()));
  Result<Morphology> morph =
      Morphology::load(files.inflections_fst, files.inflections_multi, glosses->headword_map);
  if (!morph) return std::unexpected(std::move(morph.error()));
  return LoadedDictionary{std::move(*glosses), std::move(*morph)};
}

}  // namespace vortelo

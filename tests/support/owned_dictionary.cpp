#include "tests/support/owned_dictionary.h"

namespace vortelo::test {

DictionaryFiles borrowed(const DataFiles& files) {
  return {files.glosses_fst, files.glosses_bin, files.inflections_fst, files.inflections_multi};
}

Result<OwnedDictionary> load_owned_dictionary(DataFiles files) {
  Result<LoadedDictionary> loaded = load_dictionary(borrowed(files));
  if (!loaded) return std::unexpected(std::move(loaded.error()));
  return OwnedDictionary(std::move(*loaded), std::move(files));
}

}  // namespace vortelo::test

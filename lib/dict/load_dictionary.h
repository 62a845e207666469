#pragma once

#include <cstdint>
#include <span>

#include "dict/dictionary.h"
#include "dict/glosses.h"
#include "dict/morphology.h"
#include "error/error.h"

namespace vortelo {

// The bytes of the four data files, borrowed: the loaded dictionary keeps
// views into them, so they must outlive it.
struct DictionaryFiles {
  std::span<const uint8_t> glosses_fst;
  std::span<const uint8_t> glosses_bin;
  std::span<const uint8_t> inflections_fst;
  std::span<const uint8_t> inflections_multi;
};

// The glosses and the morphology loaded from one set of files.
struct LoadedDictionary {
  Glosses glosses;
  Morphology morph;

  Dictionary view() const { return {glosses, morph}; }
};

// Loads the glosses, then the morphology over their headword map. The first
// failure is the result, as the loader gave it; nothing loaded before it is
// kept.
Result<LoadedDictionary> load_dictionary(const DictionaryFiles& files);

}  // namespace vortelo

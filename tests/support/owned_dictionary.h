#pragma once

#include <utility>

#include "dict/load_dictionary.h"
#include "error/error.h"
#include "tools/writers/data_files.h"

namespace vortelo::test {

// The bytes of owned data files, borrowed for loading.
DictionaryFiles borrowed(const DataFiles& files);

// Data files and the dictionary loaded from them, kept together because the
// dictionary borrows the files' bytes. Those are heap buffers, so moving
// keeps the views valid; a copy would not, hence none.
struct OwnedDictionary : LoadedDictionary {
  DataFiles files;

  OwnedDictionary(LoadedDictionary loaded, DataFiles f)
      : LoadedDictionary(std::move(loaded)), files(std::move(f)) {}
  OwnedDictionary(OwnedDictionary&&) = default;
  OwnedDictionary& operator=(OwnedDictionary&&) = default;
  OwnedDictionary(const OwnedDictionary&) = delete;
  OwnedDictionary& operator=(const OwnedDictionary&) = delete;
};

// Loads `files` as the program loads its own.
Result<OwnedDictionary> load_owned_dictionary(DataFiles files);

}  // namespace vortelo::test

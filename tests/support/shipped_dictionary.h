#pragma once

#include "error/error.h"
#include "tests/support/owned_dictionary.h"

namespace vortelo::test {

// Whether data/ of the source tree (VORTELO_SOURCE_DIR) holds all four data
// files, which it does once the shipped data is committed.
bool shipped_data_present();

// The dictionary of data/, read and loaded once for the whole test program.
// Fails when a file is missing or the files do not load.
const Result<OwnedDictionary>& shipped_dictionary();

}  // namespace vortelo::test

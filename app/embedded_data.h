#pragma once

#include <cstdint>

#include "dict/load_dictionary.h"

// Start and end of each data file linked into the executable (embed/data.S.in).
extern "C" {
extern const uint8_t vortelo_glosses_fst_start[], vortelo_glosses_fst_end[];
extern const uint8_t vortelo_glosses_bin_start[], vortelo_glosses_bin_end[];
extern const uint8_t vortelo_inflections_fst_start[], vortelo_inflections_fst_end[];
extern const uint8_t vortelo_inflections_multi_start[], vortelo_inflections_multi_end[];
}

namespace vortelo {

// The four dictionary files, read-only for the whole run. Only objects that
// call this need the data symbols, so the program library links into tests
// without any data.
inline DictionaryFiles embedded_data() {
  return {
      {vortelo_glosses_fst_start, vortelo_glosses_fst_end},
      {vortelo_glosses_bin_start, vortelo_glosses_bin_end},
      {vortelo_inflections_fst_start, vortelo_inflections_fst_end},
      {vortelo_inflections_multi_start, vortelo_inflections_multi_end},
  };
}

}  // namespace vortelo

#pragma once

#include <cstdint>
#include <vector>

namespace vortelo {

// The four data files of a dictionary, owned. Records loaded from them
// borrow their bytes, so they must outlive those records.
struct DataFiles {
  std::vector<uint8_t> glosses_fst;
  std::vector<uint8_t> glosses_bin;
  std::vector<uint8_t> inflections_fst;
  std::vector<uint8_t> inflections_multi;
};

// Their names in a data folder, in the order of the fields above.
inline constexpr const char* DATA_FILE_NAMES[] = {"glosses.fst", "glosses.bin", "inflections.fst",
                                                  "inflections-multi.bin"};

}  // namespace vortelo

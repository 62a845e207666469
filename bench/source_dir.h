#pragma once

// The source tree the benchmarks read their word list and data from.

#include <cstdlib>
#include <filesystem>

namespace vortelo::bench {

// VORTELO_SOURCE_DIR when set, else the tree this file was built from.
inline std::filesystem::path source_dir() {
  if (const char* env = std::getenv("VORTELO_SOURCE_DIR")) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path();
}

}  // namespace vortelo::bench

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "error/error.h"

namespace vortelo::mkdata {

// The whole decompressed content of a gzip file. A dictzip file is a gzip
// file with an extra header field, so it reads the same way.
Result<std::vector<uint8_t>> read_gzip_file(const std::filesystem::path& path);

}  // namespace vortelo::mkdata

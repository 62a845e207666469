#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "error/error.h"

namespace vortelo {

// Writes `bytes` as the whole of the file at `path`, replacing what was there.
Result<void> write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace vortelo

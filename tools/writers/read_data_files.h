#pragma once

#include <filesystem>

#include "error/error.h"
#include "tools/writers/data_files.h"

namespace vortelo {

// Whether `dir` holds all four data files.
bool has_data_files(const std::filesystem::path& dir);

// The four data files of `dir`. Fails with "cannot read PATH" for the first
// one that is missing or unreadable.
Result<DataFiles> read_data_files(const std::filesystem::path& dir);

}  // namespace vortelo

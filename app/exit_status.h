#pragma once

#include <cstdio>

#include "error/error.h"

namespace vortelo {

// The process's exit status for the program's result: 0 after success; 1
// after writing "Error: ", the error's report and a line feed to `err`.
int exit_status(const Result<void>& result, std::FILE* err = stderr);

}  // namespace vortelo

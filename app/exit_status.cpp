#include "app/exit_status.h"

#include <string>

namespace vortelo {

int exit_status(const Result<void>& result, std::FILE* err) {
  if (result) return 0;
  const std::string text = "Error: " + result.error().report() + "\n";
  std::fwrite(text.data(), 1, text.size(), err);
  std::fflush(err);
  return 1;
}

}  // namespace vortelo

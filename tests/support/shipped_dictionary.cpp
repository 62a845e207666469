#include "tests/support/shipped_dictionary.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "tools/writers/read_data_files.h"

namespace vortelo::test {

namespace {

std::filesystem::path data_dir() {
  const char* root = std::getenv("VORTELO_SOURCE_DIR");
  return std::filesystem::path(root != nullptr ? root : ".") / "data";
}

}  // namespace

bool shipped_data_present() {
  return has_data_files(data_dir());
}

const Result<OwnedDictionary>& shipped_dictionary() {
  static const Result<OwnedDictionary> loaded = []() -> Result<OwnedDictionary> {
    Result<DataFiles> files = read_data_files(data_dir());
    if (!files) return std::unexpected(std::move(files.error()));
    return load_owned_dictionary(std::move(*files));
  }();
  return loaded;
}

}  // namespace vortelo::test

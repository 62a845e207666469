#include "tools/writers/read_data_files.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace vortelo {

namespace {

Result<std::vector<uint8_t>> read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read " + path.string());
  std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return fail("cannot read " + path.string());
  return bytes;
}

}  // namespace

bool has_data_files(const std::filesystem::path& dir) {
  for (const char* name : DATA_FILE_NAMES) {
    if (!std::filesystem::is_regular_file(dir / name)) return false;
  }
  return true;
}

Result<DataFiles> read_data_files(const std::filesystem::path& dir) {
  DataFiles files;
  std::vector<uint8_t>* const slots[] = {&files.glosses_fst, &files.glosses_bin,
                                         &files.inflections_fst, &files.inflections_multi};
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    Result<std::vector<uint8_t>> bytes = read_bytes(dir / DATA_FILE_NAMES[i]);
    if (!bytes) return std::unexpected(std::move(bytes.error()));
    *slots[i] = std::move(*bytes);
  }
  return files;
}

}  // namespace vortelo

#include "tools/writers/write_file.h"

#include <fstream>

namespace vortelo {

Result<void> write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return fail("cannot write " + path.string());
  return {};
}

}  // namespace vortelo

#include "tools/mkdata/gzip_file.h"

#include <zlib.h>

#include <memory>

namespace vortelo::mkdata {

Result<std::vector<uint8_t>> read_gzip_file(const std::filesystem::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return fail("cannot open " + path.string());
  std::unique_ptr<gzFile_s, int (*)(gzFile)> closer(file, gzclose);
  std::vector<uint8_t> out;
  constexpr size_t CHUNK = size_t{1} << 20;
  for (;;) {
    size_t had = out.size();
    out.resize(had + CHUNK);
    int got = gzread(file, out.data() + had, static_cast<unsigned>(CHUNK));
    if (got < 0) {
      int code = 0;
      const char* message = gzerror(file, &code);
      return fail("reading " + path.string() + ": " + message);
    }
    out.resize(had + static_cast<size_t>(got));
    if (got == 0) break;
  }
  return out;
}

}  // namespace vortelo::mkdata

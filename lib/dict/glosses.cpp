#include "dict/glosses.h"

#include <zstd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "format/glosses_header.h"

namespace vortelo {

namespace {

// A zstd failure as its library name, "zstd: <name>".
Error zstd_error(std::size_t code) {
  return Error(std::string("zstd: ") + ZSTD_getErrorName(code));
}

// Decompresses the one frame into a buffer of exactly `plain_size` bytes, so
// that content larger than stated fails inside the library. The buffer is
// trimmed to what was written; the caller compares that with the stated size.
Result<std::vector<uint8_t>> decompress_record_area(std::span<const uint8_t> frame,
                                                    uint32_t plain_size) {
  ZSTD_DCtx* const dctx = ZSTD_createDCtx();
  if (dctx == nullptr) {
    // Only exhausted memory makes this fail; the program cannot go on.
    std::fputs("vortelo: zstd could not create a decompression context\n", stderr);
    std::abort();
  }
  const std::size_t loaded = ZSTD_DCtx_loadDictionary(dctx, nullptr, 0);
  if (ZSTD_isError(loaded)) {
    ZSTD_freeDCtx(dctx);
    return std::unexpected(zstd_error(loaded));
  }
  std::vector<uint8_t> area(plain_size);
  const std::size_t written =
      ZSTD_decompressDCtx(dctx, area.data(), plain_size, frame.data(), frame.size());
  ZSTD_freeDCtx(dctx);
  if (ZSTD_isError(written)) return std::unexpected(zstd_error(written));
  area.resize(written);
  return area;
}

}  // namespace

Result<Glosses> Glosses::load(std::span<const uint8_t> glosses_fst,
                              std::span<const uint8_t> glosses_bin) {
  auto map = open_transducer_map(glosses_fst);
  if (!map) return fail("invalid fst: " + std::string(map_error_text(map.error())));

  Result<GlossesHeader> header = parse_glosses_header(glosses_bin);
  if (!header) {
    return std::unexpected(std::move(header.error()).context("parsing glosses.bin header"));
  }

  Result<std::vector<uint8_t>> area = decompress_record_area(header->frame, header->plain_size);
  if (!area) return std::unexpected(std::move(area.error()).context("decompressing glosses.bin"));
  if (area->size() != header->plain_size) {
    return fail("plain size mismatch: expected " + std::to_string(header->plain_size) + ", got " +
                std::to_string(area->size()));
  }

  Glosses glosses;
  glosses.pos_names.assign(header->pos_names.begin(), header->pos_names.end());
  glosses.records = std::move(*area);
  glosses.headword_map = *map;
  return glosses;
}

// ---- Lookups over the loaded data ----

}  // namespace vortelo

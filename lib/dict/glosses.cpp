#include "dict/glosses.h"

#include <zstd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "format/glosses_header.h"

namespace vortelo {

namespace {

// A zstd failure as its library name, "zstd: <name>".
Error zstd_error(std::size_t code) {
  return Error(std::string("zstd: ") + ZSTD_getErrorName(code));
}

// Decompresses the one frame into a buffer of at most `plain_size` bytes, so
// that content larger than stated fails inside the library. Where the frame
// states a smaller content size, the buffer holds only that much: the
// caller's size test fails all the same, and a forged plain size never costs
// an area of its size. The buffer is trimmed to what was written; the caller
// compares that with the stated size.
Result<RecordArea> decompress_record_area(std::span<const uint8_t> frame, uint32_t plain_size) {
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
  // An unknown size and a header the library cannot read are both above
  // every 32-bit size.
  const unsigned long long stated = ZSTD_getFrameContentSize(frame.data(), frame.size());
  const std::size_t capacity = stated < plain_size ? static_cast<std::size_t>(stated) : plain_size;
  RecordArea area(capacity);
  const std::size_t written =
      ZSTD_decompressDCtx(dctx, area.data(), capacity, frame.data(), frame.size());
  ZSTD_freeDCtx(dctx);
  if (ZSTD_isError(written)) return std::unexpected(zstd_error(written));
  area.resize(written);
  return area;
}

// The decompression on a thread of its own; where no thread can be started,
// it runs when its result is asked for.
std::future<std::unique_ptr<Result<RecordArea>>> start_decompression(std::span<const uint8_t> frame,
                                                                     uint32_t plain_size) {
  const auto job = [frame, plain_size] {
    return std::make_unique<Result<RecordArea>>(decompress_record_area(frame, plain_size));
  };
  try {
    return std::async(std::launch::async, job);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, job);
  }
}

}  // namespace

Result<PendingGlosses> begin_glosses_load(std::span<const uint8_t> glosses_fst,
                                          std::span<const uint8_t> glosses_bin) {
  auto map = open_transducer_map(glosses_fst);
  if (!map) return fail("invalid fst: " + std::string(map_error_text(map.error())));

  Result<GlossesHeader> header = parse_glosses_header(glosses_bin);
  if (!header) {
    return std::unexpected(std::move(header.error()).context("parsing glosses.bin header"));
  }

  PendingGlosses pending;
  pending.headword_map = *map;
  pending.pos_names.assign(header->pos_names.begin(), header->pos_names.end());
  pending.plain_size = header->plain_size;
  pending.records = start_decompression(header->frame, header->plain_size);
  return pending;
}

Result<Glosses> finish_glosses_load(PendingGlosses pending) {
  Result<RecordArea> area = std::move(*pending.records.get());
  if (!area) return std::unexpected(std::move(area.error()).context("decompressing glosses.bin"));
  if (area->size() != pending.plain_size) {
    return fail("plain size mismatch: expected " + std::to_string(pending.plain_size) + ", got " +
                std::to_string(area->size()));
  }

  Glosses glosses;
  glosses.pos_names = std::move(pending.pos_names);
  glosses.records = std::move(*area);
  glosses.headword_map = pending.headword_map;
  return glosses;
}

Result<Glosses> Glosses::load(std::span<const uint8_t> glosses_fst,
                              std::span<const uint8_t> glosses_bin) {
  Result<PendingGlosses> pending = begin_glosses_load(glosses_fst, glosses_bin);
  if (!pending) return std::unexpected(std::move(pending.error()));
  return finish_glosses_load(std::move(*pending));
}

}  // namespace vortelo

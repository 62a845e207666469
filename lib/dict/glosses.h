#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dict/record_area.h"
#include "dict/search_results.h"
#include "error/error.h"
#include "format/gloss_record.h"
#include "transducer/map.h"

namespace vortelo {

// The loaded glosses: the bank's POS names, the decompressed gloss record
// area and the headword map. Owns everything but the map's bytes, which are
// the embedded "glosses.fst" and must outlive it.
struct Glosses {
  // Copies of the bank's POS names in file order.
  std::vector<std::string> pos_names;
  // The decompressed gloss record area, exactly the bank's plain size;
  // records are addressed by byte offset.
  RecordArea records;
  // Headword to the offset of its gloss record in `records`.
  TransducerMap headword_map;

  // Opens the headword map over `glosses_fst`, reads the bank header of
  // `glosses_bin` and decompresses its record area. Fails with "invalid fst:
  // FST error", "parsing glosses.bin header" over the header error,
  // "decompressing glosses.bin" over "zstd: <library error>", or "plain size
  // mismatch: expected N, got M".
  static Result<Glosses> load(std::span<const uint8_t> glosses_fst,
                              std::span<const uint8_t> glosses_bin);

  // ---- Lookups over the loaded data ----

  // The entry of a headword: absent when the word is no key, its offset lies
  // past the record area or its record does not decode.
  std::optional<Entry> lookup(std::string_view word) const;
  // At most `limit` headwords beginning with `query` (a limit of 0 still
  // yields the first), in byte order; keys that are not UTF-8 are skipped.
  // An empty query gives none.
  std::vector<Match> prefix_search(std::string_view query, std::size_t limit) const;
};

// Glosses::load in two halves, so that the record area decompresses on a
// thread of its own while the caller goes on loading. The first half opens the
// headword map and reads the bank header, and fails there as `load` does;
// the second waits for the decompression and gives what `load` gives.
struct PendingGlosses {
  TransducerMap headword_map;
  std::vector<std::string> pos_names;
  uint32_t plain_size = 0;
  // Held by pointer: g++ 12 misreads a future of the result itself as
  // freeing memory it never allocated.
  std::future<std::unique_ptr<Result<RecordArea>>> records;
};

Result<PendingGlosses> begin_glosses_load(std::span<const uint8_t> glosses_fst,
                                          std::span<const uint8_t> glosses_bin);
Result<Glosses> finish_glosses_load(PendingGlosses pending);

}  // namespace vortelo

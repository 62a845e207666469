#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dict/search_results.h"
#include "error/error.h"
#include "transducer/map.h"

namespace vortelo {

// The loaded morphology: the inflection map, the multi file's entry table and
// the base word list. The map's bytes and `multi_body` borrow the embedded
// "inflections.fst" and "inflections-multi.bin", which must outlive it.
struct Morphology {
  // Where each multi file entry starts in `multi_body`.
  std::vector<uint32_t> multi_offsets;
  // Every headword in key order: base id i names words[i].
  std::vector<std::string> words;
  // Inflected form to inflection value (a base id or a multi file entry).
  TransducerMap inflection_map;
  // The multi file from offset 9 to its end.
  std::span<const uint8_t> multi_body;

  // Opens the inflection map, reads the multi file and copies every key of
  // the (already loaded) headword map into `words`. Fails with "invalid
  // inflections.fst: FST error", "parsing inflections-multi.bin" over the
  // multi file error, or "non-utf8 word in glosses.fst" over the UTF-8 error.
  static Result<Morphology> load(std::span<const uint8_t> inflections_fst,
                                 std::span<const uint8_t> inflections_multi,
                                 const TransducerMap& headword_map);

  // ---- Lookups over the loaded data ----

  // At most `limit` forms beginning with `query` (a limit of 0 still yields
  // the first), in byte order, with their base words; forms that are not
  // UTF-8 or whose value names no usable base word are skipped. An empty
  // query gives none.
  std::vector<InflectionMatch> prefix_search(std::string_view query, std::size_t limit) const;
  // The base words of an inflected form, empty when it is no key or its
  // value names no usable base word.
  std::vector<std::string_view> base_words(std::string_view form) const;
};

}  // namespace vortelo

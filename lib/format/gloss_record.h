#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"

namespace vortelo {

// One sense of an entry: its part-of-speech name and its meanings, copied out
// of the record area.
struct GlossSense {
  std::string pos;
  std::vector<std::string> meanings;

  friend bool operator==(const GlossSense&, const GlossSense&) = default;
};

// The senses of one headword in record order (possibly none). Owns all of
// it; nothing refers back to the record area or the name table.
struct Entry {
  std::vector<GlossSense> senses;

  friend bool operator==(const Entry&, const Entry&) = default;
};

// A decoded gloss record and the number of bytes it occupies.
struct GlossRecord {
  Entry entry;
  uint64_t consumed = 0;
};

// Decodes the record at the start of `bytes`, which runs to the end of the
// record area; bytes past the record are never read. POS indexes select from
// `pos_names`. Fails with "empty buffer", "truncated record", "pos_idx N out
// of range", "truncated meaning length", "truncated meaning bytes", or "bad
// utf8 in meaning" over the UTF-8 error.
Result<GlossRecord> parse_gloss_record(std::span<const uint8_t> bytes,
                                       std::span<const std::string_view> pos_names);
// The same over owned names, so that a loaded name table needs no views made.
Result<GlossRecord> parse_gloss_record(std::span<const uint8_t> bytes,
                                       std::span<const std::string> pos_names);

// The number of senses of the record `parse_gloss_record` would decode from
// the same bytes with `pos_count` names, failing where it fails, with the
// same message, but copying nothing out.
Result<uint8_t> gloss_record_sense_count(std::span<const uint8_t> bytes, std::size_t pos_count);

}  // namespace vortelo

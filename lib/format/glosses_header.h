#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "error/error.h"

namespace vortelo {

// The parsed header of a glosses bank ("VRTB", version 1). Borrows the bank's
// bytes, which must outlive it.
struct GlossesHeader {
  // Part-of-speech names in file order; a gloss record's POS index selects one.
  std::vector<std::string_view> pos_names;
  // The Zstandard frame holding the gloss record area.
  std::span<const uint8_t> frame;
  // Stated size of the record area once decompressed; not checked here.
  uint32_t plain_size = 0;
};

// Reads the bank header. Fails with "truncated header", "bad magic",
// "unsupported version N", or "bad utf8 in pos table" over the UTF-8 error.
Result<GlossesHeader> parse_glosses_header(std::span<const uint8_t> bank);

// Succeeds when `count` bytes lie at `offset` inside the bank, else fails with
// "truncated header".
Result<void> need_header_bytes(std::span<const uint8_t> bank, uint64_t offset, uint64_t count);

}  // namespace vortelo

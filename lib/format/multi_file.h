#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "error/error.h"

namespace vortelo {

// The parsed multi file ("VRTM", version 1): where each entry starts in the
// body. Borrows the file's bytes, which must outlive it.
struct MultiFile {
  // For each entry in index order, its offset within `body`.
  std::vector<uint32_t> entry_offsets;
  // The file from offset 9 to its end, bytes after the last entry included.
  std::span<const uint8_t> body;
};

// Checks the header and walks every entry once. Fails with "truncated multi
// header", "bad multi magic", "unsupported multi version N", "truncated multi
// entry header" or "truncated multi entry body".
Result<MultiFile> parse_multi_file(std::span<const uint8_t> file);

// The base ids of entry `index`, in stored order. Fails with "multi index N
// out of range", "truncated multi entry" or "truncated multi ids" (the last
// two only for a table and body that do not belong together).
Result<std::vector<uint32_t>> multi_entry_ids(std::span<const uint8_t> body,
                                              std::span<const uint32_t> entry_offsets,
                                              uint32_t index);

}  // namespace vortelo

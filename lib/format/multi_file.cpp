#include "format/multi_file.h"

#include <algorithm>
#include <limits>
#include <string>

#include "format/le_bytes.h"

namespace vortelo {

namespace {

constexpr uint8_t MULTI_MAGIC[4] = {'V', 'R', 'T', 'M'};
constexpr uint8_t MULTI_VERSION = 1;
constexpr std::size_t MULTI_HEADER_SIZE = 9;

}  // namespace

Result<MultiFile> parse_multi_file(std::span<const uint8_t> file) {
  if (file.size() < MULTI_HEADER_SIZE) return fail("truncated multi header");
  if (!std::equal(MULTI_MAGIC, MULTI_MAGIC + 4, file.begin())) return fail("bad multi magic");
  if (file[4] != MULTI_VERSION) {
    return fail("unsupported multi version " + std::to_string(file[4]));
  }
  const uint32_t entry_count = load_u32_le(file, 5);

  MultiFile multi;
  multi.body = file.subspan(MULTI_HEADER_SIZE);
  const uint64_t body_length = multi.body.size();
  // Every entry takes at least one byte, so no valid file has more entries
  // than body bytes: a forged count cannot make the reservation huge.
  multi.entry_offsets.reserve(std::min<uint64_t>(entry_count, body_length));
  uint64_t at = 0;
  for (uint32_t i = 0; i < entry_count; ++i) {
    if (at >= body_length) return fail("truncated multi entry header");
    // Offsets are stored as 32 bits; an entry starting further in could not
    // be found again, so such a body is refused rather than misread.
    if (at > std::numeric_limits<uint32_t>::max()) {
      return fail("multi entry offset " + std::to_string(at) + " beyond 4 GiB");
    }
    multi.entry_offsets.push_back(static_cast<uint32_t>(at));
    at += 1 + 4 * static_cast<uint64_t>(multi.body[at]);
    if (at > body_length) return fail("truncated multi entry body");
  }
  return multi;
}

Result<std::vector<uint32_t>> multi_entry_ids(std::span<const uint8_t> body,
                                              std::span<const uint32_t> entry_offsets,
                                              uint32_t index) {
  if (index >= entry_offsets.size()) {
    return fail("multi index " + std::to_string(index) + " out of range");
  }
  const uint64_t at = entry_offsets[index];
  if (at >= body.size()) return fail("truncated multi entry");
  const uint8_t id_count = body[at];
  if (at + 1 + 4 * static_cast<uint64_t>(id_count) > body.size()) {
    return fail("truncated multi ids");
  }
  std::vector<uint32_t> ids;
  ids.reserve(id_count);
  for (unsigned i = 0; i < id_count; ++i) ids.push_back(load_u32_le(body, at + 1 + 4 * i));
  return ids;
}

}  // namespace vortelo

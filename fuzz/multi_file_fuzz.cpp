// Reads arbitrary bytes as a multi file, then every entry of it; and reads
// entries through an offset table that does not belong to the body, as a
// caller that mixed them up would.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/le_bytes.h"
#include "format/multi_file.h"
#include "fuzz/fuzz_support.h"

namespace {

using vortelo::load_u32_le;
using vortelo::fuzz::is_one_of;
constexpr size_t MAX_ENTRIES = 4096;

void check_entries(std::span<const uint8_t> file, const vortelo::MultiFile& multi) {
  FUZZ_CHECK(multi.body.data() == file.data() + 9 && multi.body.size() == file.size() - 9);
  FUZZ_CHECK(multi.entry_offsets.size() == load_u32_le(file, 5));
  // Entries lie back to back from the start of the body.
  uint64_t at = 0;
  for (size_t i = 0; i < multi.entry_offsets.size(); ++i) {
    FUZZ_CHECK(multi.entry_offsets[i] == at);
    at += 1 + 4 * uint64_t{multi.body[at]};
    FUZZ_CHECK(at <= multi.body.size());
  }
  for (size_t i = 0; i < multi.entry_offsets.size() && i < MAX_ENTRIES; ++i) {
    const auto ids =
        vortelo::multi_entry_ids(multi.body, multi.entry_offsets, static_cast<uint32_t>(i));
    FUZZ_CHECK(ids.has_value());
    const uint32_t off = multi.entry_offsets[i];
    FUZZ_CHECK(ids->size() == multi.body[off]);
    for (size_t k = 0; k < ids->size(); ++k)
      FUZZ_CHECK((*ids)[k] == load_u32_le(multi.body, off + 1 + 4 * k));
  }
  const auto count = static_cast<uint32_t>(multi.entry_offsets.size());
  const auto past = vortelo::multi_entry_ids(multi.body, multi.entry_offsets, count);
  FUZZ_CHECK(!past &&
             past.error().message() == "multi index " + std::to_string(count) + " out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const auto multi = vortelo::parse_multi_file(file);
  if (multi) {
    check_entries(file, *multi);
  } else {
    FUZZ_CHECK(is_one_of(multi.error().message(),
                         {"truncated multi header", "bad multi magic", "unsupported multi version ",
                          "truncated multi entry header", "truncated multi entry body"}));
    FUZZ_CHECK(multi.error().cause() == nullptr);
  }

  // A foreign table: offsets read from the input itself, over the input as
  // the body. Any index may fail, none may read outside the body.
  std::vector<uint32_t> foreign;
  for (size_t at = 0; at + 4 <= file.size() && foreign.size() < 64; at += 4) {
    foreign.push_back(load_u32_le(file, at) % (file.size() + 8));
  }
  for (uint32_t i = 0; i <= foreign.size(); ++i) {
    const auto ids = vortelo::multi_entry_ids(file, foreign, i);
    if (ids) {
      FUZZ_CHECK(1 + 4 * ids->size() + foreign[i] <= file.size());
    } else {
      FUZZ_CHECK(is_one_of(ids.error().message(),
                           {"multi index ", "truncated multi entry", "truncated multi ids"}));
    }
  }
  return 0;
}

#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "error/error.h"

namespace vortelo {

// Builds a multi file from the base id lists of forms that belong to several
// base words. Equal lists share one entry; entries are numbered in the order
// their lists first come.
class MultiFileWriter {
 public:
  // How an entry's ids must come: ascending, as the test fixtures hold them,
  // or ranked, in any order given (the data builder's likeliest reading
  // first), without repeats.
  enum class IdOrder : uint8_t { Ascending, Ranked };

  explicit MultiFileWriter(IdOrder order = IdOrder::Ascending) : order_(order) {}

  // The entry index for `ids`, in the writer's order and at most 255 long.
  // Fails, adding nothing, otherwise, or when the entry would not fit the
  // layout (index past 31 bits, offset past 4 GiB).
  Result<uint32_t> add(std::span<const uint32_t> ids);

  uint32_t entry_count() const { return static_cast<uint32_t>(offsets_.size()); }

  // The whole file: header, entry count and the entries.
  std::vector<uint8_t> finish() const;

 private:
  IdOrder order_;
  std::vector<uint8_t> body_;
  std::vector<uint64_t> offsets_;
  std::map<std::vector<uint32_t>, uint32_t, std::less<>> index_of_;
};

// A written multi file and, for each list given, the index of its entry.
struct MultiFileImage {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> entry_indexes;
};

Result<MultiFileImage> write_multi_file(std::span<const std::vector<uint32_t>> id_lists);

}  // namespace vortelo

#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "error/error.h"

namespace vortelo::mkdata {

// Builds a multi file whose entries keep the base ids in the order given,
// the likeliest reading first (the shared writer takes only ascending ids).
// Equal lists share one entry; entries are numbered in the order their
// lists first come.
class RankedMultiFileWriter {
 public:
  // The entry index for `ids`: at most 255 ids, none repeated. Fails, adding
  // nothing, otherwise, or when the entry would not fit the layout (index
  // past 31 bits, offset past 4 GiB).
  Result<uint32_t> add(std::span<const uint32_t> ids);

  uint32_t entry_count() const { return static_cast<uint32_t>(index_of_.size()); }

  // The whole file: header, entry count and the entries.
  std::vector<uint8_t> finish() const;

 private:
  std::vector<uint8_t> body_;
  std::map<std::vector<uint32_t>, uint32_t, std::less<>> index_of_;
};

}  // namespace vortelo::mkdata

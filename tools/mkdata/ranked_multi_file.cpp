#include "tools/mkdata/ranked_multi_file.h"

#include <algorithm>
#include <limits>
#include <string>

#include "tools/writers/le_append.h"

namespace vortelo::mkdata {
namespace {

// An inflection value keeps the entry index in its low 31 bits.
constexpr uint64_t MAX_ENTRIES = uint64_t{1} << 31;
constexpr uint64_t MAX_OFFSET = std::numeric_limits<uint32_t>::max();

}  // namespace

Result<uint32_t> RankedMultiFileWriter::add(std::span<const uint32_t> ids) {
  if (ids.size() > 255)
    return fail(std::to_string(ids.size()) + " base ids; an entry holds at most 255");
  std::vector<uint32_t> key(ids.begin(), ids.end());
  if (auto found = index_of_.find(key); found != index_of_.end()) return found->second;
  std::vector<uint32_t> sorted = key;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
    return fail("base id repeated");
  if (index_of_.size() >= MAX_ENTRIES) return fail("more multi entries than 31 bits can index");
  if (body_.size() > MAX_OFFSET) return fail("multi entry would start past 4 GiB");
  uint32_t index = static_cast<uint32_t>(index_of_.size());
  append_u8(body_, ids.size());
  for (uint32_t id : ids) append_u32_le(body_, id);
  index_of_.emplace(std::move(key), index);
  return index;
}

std::vector<uint8_t> RankedMultiFileWriter::finish() const {
  std::vector<uint8_t> file;
  file.reserve(9 + body_.size());
  append_bytes(file, "VRTM");
  append_u8(file, 1);
  append_u32_le(file, index_of_.size());
  append_bytes(file, body_);
  return file;
}

}  // namespace vortelo::mkdata

#include "tools/writers/multi_file_writer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "tools/writers/le_append.h"

namespace vortelo {

namespace {

// An inflection value keeps the entry index in its low 31 bits.
constexpr uint64_t MAX_ENTRIES = uint64_t{1} << 31;
constexpr uint64_t MAX_OFFSET = std::numeric_limits<uint32_t>::max();

}  // namespace

Result<uint32_t> MultiFileWriter::add(std::span<const uint32_t> ids) {
  if (ids.size() > 255) {
    return fail(std::to_string(ids.size()) + " base ids; an entry holds at most 255");
  }
  if (order_ == IdOrder::Ascending &&
      std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) != ids.end()) {
    return fail("base ids not strictly ascending");
  }
  const std::vector<uint32_t> key(ids.begin(), ids.end());
  if (auto found = index_of_.find(key); found != index_of_.end()) return found->second;
  if (order_ == IdOrder::Ranked) {
    std::vector<uint32_t> sorted = key;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
      return fail("base id repeated");
    }
  }

  if (offsets_.size() >= MAX_ENTRIES) return fail("more multi entries than 31 bits can index");
  if (body_.size() > MAX_OFFSET) return fail("multi entry would start past 4 GiB");
  const uint32_t index = static_cast<uint32_t>(offsets_.size());
  offsets_.push_back(body_.size());
  append_u8(body_, ids.size());
  for (uint32_t id : ids) append_u32_le(body_, id);
  index_of_.emplace(key, index);
  return index;
}

std::vector<uint8_t> MultiFileWriter::finish() const {
  std::vector<uint8_t> file;
  file.reserve(9 + body_.size());
  append_bytes(file, "VRTM");
  append_u8(file, 1);
  append_u32_le(file, offsets_.size());
  append_bytes(file, body_);
  return file;
}

Result<MultiFileImage> write_multi_file(std::span<const std::vector<uint32_t>> id_lists) {
  MultiFileWriter writer;
  MultiFileImage image;
  image.entry_indexes.reserve(id_lists.size());
  for (std::size_t i = 0; i < id_lists.size(); ++i) {
    Result<uint32_t> index = writer.add(id_lists[i]);
    if (!index) {
      return std::unexpected(std::move(index.error()).context("id list " + std::to_string(i)));
    }
    image.entry_indexes.push_back(*index);
  }
  image.bytes = writer.finish();
  return image;
}

}  // namespace vortelo

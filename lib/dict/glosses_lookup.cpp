// Entry lookup and headword prefix search over the loaded glosses.
#include <algorithm>

#include "dict/glosses.h"
#include "dict/record_entry.h"
#include "format/gloss_record.h"
#include "text/utf8_validate.h"
#include "transducer/transducer.h"

namespace vortelo {

std::optional<Entry> entry_at_offset(const Glosses& glosses, uint64_t offset) {
  if (offset > glosses.records.size()) return std::nullopt;
  // The reader finds the record's end itself; an offset equal to the area's
  // length gives it an empty slice, which it rejects.
  Result<GlossRecord> record = parse_gloss_record(
      std::span<const uint8_t>(glosses.records).subspan(offset), glosses.pos_names);
  if (!record) return std::nullopt;
  return std::move(record->entry);
}

std::optional<uint8_t> senses_at_offset(const Glosses& glosses, uint64_t offset) {
  if (offset > glosses.records.size()) return std::nullopt;
  Result<uint8_t> count = gloss_record_sense_count(
      std::span<const uint8_t>(glosses.records).subspan(offset), glosses.pos_names.size());
  if (!count) return std::nullopt;
  return *count;
}

std::optional<Entry> Glosses::lookup(std::string_view word) const {
  const std::optional<uint64_t> offset = map_get(headword_map, word);
  if (!offset) return std::nullopt;
  return entry_at_offset(*this, *offset);
}

std::vector<Match> Glosses::prefix_search(std::string_view query, std::size_t limit) const {
  std::vector<Match> matches;
  if (query.empty()) return matches;
  PrefixStream stream = prefix_stream_from_request(
      {&headword_map, KeyBound::unbounded(), KeyBound::unbounded(), byte_view(query)});
  matches.reserve(std::min(limit, MAX_RESERVED_RESULTS));
  while (const std::optional<StreamItem> item = prefix_stream_next_item(stream)) {
    if (is_utf8(item->key)) matches.push_back({std::string(text_view(item->key)), item->value});
    // Tested after each key, so even a limit of 0 yields the first key.
    if (matches.size() >= limit) break;
  }
  return matches;
}

}  // namespace vortelo

// Inflection prefix search and base words over the loaded morphology.
#include <algorithm>

#include "dict/morphology.h"
#include "dict/resolve.h"
#include "format/inflection_value.h"
#include "format/multi_file.h"
#include "text/utf8_validate.h"
#include "transducer/transducer.h"

namespace vortelo {

// Both lookups below decode values here. The views returned point into `morph.words`, so they last
// only as long as those strings stay in place.
Result<std::vector<std::string_view>> lemmas_of_value(const Morphology& morph, uint64_t value) {
  const InflectionValue v = read_inflection_value(value);
  if (v.kind == InflectionValue::Kind::BaseId) {
    // Ids count from 0: with 3 words, id 2 is the last accepted and id 3 fails.
    if (v.index >= morph.words.size()) {
      return fail("base id " + std::to_string(v.index) + " out of range");
    }
    return std::vector<std::string_view>{morph.words[v.index]};
  }
  Result<std::vector<uint32_t>> ids =
      multi_entry_ids(morph.multi_body, morph.multi_offsets, v.index);
  if (!ids) return std::unexpected(std::move(ids.error()));
  std::vector<std::string_view> words;
  words.reserve(ids->size());
  for (const uint32_t id : *ids) {
    // One id out of range fails the whole value, dropping the words gathered before it, so callers
    // get all base words or an error.
    if (id >= morph.words.size()) {
      return fail("multi base id " + std::to_string(id) + " out of range");
    }
    words.push_back(morph.words[id]);
  }
  return words;
}

std::vector<InflectionMatch> Morphology::prefix_search(std::string_view query,
                                                       std::size_t limit) const {
  std::vector<InflectionMatch> matches;
  if (query.empty()) return matches;
  PrefixStream stream = prefix_stream_from_request(
      {&inflection_map, KeyBound::unbounded(), KeyBound::unbounded(), byte_view(query)});
  // Capped, so a huge `limit` does not reserve a huge buffer up front; the vector can still grow
  // past the cap.
  matches.reserve(std::min(limit, MAX_RESERVED_RESULTS));
  while (const std::optional<StreamItem> item = prefix_stream_next(stream)) {
    if (is_utf8(item->key)) {
      Result<std::vector<std::string_view>> base = lemmas_of_value(*this, item->value);
      // Skipped forms do not count towards `limit`: with a limit of 2 and an unreadable second
      // form, the walk goes on to the third.
      if (base && !base->empty()) {
        matches.push_back({std::string(text_view(item->key)), std::move(*base)});
      }
    }
    // Tested after each key, so even a limit of 0 yields the first key.
    if (matches.size() >= limit) break;
  }
  return matches;
}

std::vector<std::string_view> Morphology::base_words(std::string_view form) const {
  const std::optional<uint64_t> value = map_get(inflection_map, form);
  if (!value) return {};
  Result<std::vector<std::string_view>> found = lemmas_of_value(*this, *value);
  // The error is dropped, so a caller cannot tell an unreadable value from an unknown form.
  if (!found) return {};
  return std::move(*found);
}

}  // namespace vortelo

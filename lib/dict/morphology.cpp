#include "dict/morphology.h"

#include <algorithm>
#include <optional>
#include <string>

#include "format/multi_file.h"
#include "text/utf8_validate.h"
#include "transducer/bytes.h"
#include "transducer/key_walk.h"

namespace vortelo {

namespace {

// Every key of the headword map in key order, as owned texts.
Result<std::vector<std::string>> base_words_of(const TransducerMap& headword_map) {
  std::vector<std::string> words;
  // The stored key count is not checked when the map opens; cap the
  // reservation so that a forged count cannot ask for more than the map's
  // size. Real maps hold fewer keys than bytes, so this is the one
  // reservation they need.
  words.reserve(std::min<uint64_t>(headword_map.key_count, headword_map.data.size()));
  std::optional<Error> bad;
  walk_all_keys(headword_map, [&](std::span<const uint8_t> key) {
    // The key is lent by the walk: check it and copy it before the next step.
    if (bad = utf8_error(key); bad) return false;
    words.emplace_back(text_view(key));
    return true;
  });
  if (bad) return std::unexpected(std::move(*bad).context("non-utf8 word in glosses.fst"));
  return words;
}

}  // namespace

Result<Morphology> Morphology::load(std::span<const uint8_t> inflections_fst,
                                    std::span<const uint8_t> inflections_multi,
                                    const TransducerMap& headword_map) {
  auto map = open_transducer_map(inflections_fst);
  if (!map) return fail("invalid inflections.fst: " + std::string(map_error_text(map.error())));

  Result<MultiFile> multi = parse_multi_file(inflections_multi);
  if (!multi) {
    return std::unexpected(std::move(multi.error()).context("parsing inflections-multi.bin"));
  }

  Result<std::vector<std::string>> words = base_words_of(headword_map);
  if (!words) return std::unexpected(std::move(words.error()));

  Morphology morph;
  morph.multi_offsets = std::move(multi->entry_offsets);
  morph.words = std::move(*words);
  morph.inflection_map = *map;
  morph.multi_body = multi->body;
  return morph;
}

// ---- Lookups over the loaded data ----

}  // namespace vortelo

#include "dict/morphology.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "format/multi_file.h"
#include "text/utf8_validate.h"
#include "transducer/bytes.h"
#include "transducer/key_walk.h"

namespace vortelo {

namespace {

// The walks that fill the word list side by side, the calling thread one of
// them: enough to take the list off the start's critical path, few enough to
// leave the record area's decompression a core.
constexpr unsigned WORD_LIST_WALKERS = 4;

// The headwords under one transition of the root, or where they ended.
struct WordListPart {
  std::vector<std::string> words;
  std::optional<Error> bad_word;
  bool ended_early = false;
};

// The parts of the word list, one per transition of the root: walkers take
// them in turn, and a part that ends early (a malformed node, a key that is
// not UTF-8) makes every later part stop, as one walk in key order would not
// have reached them.
struct WordListParts {
  const TransducerMap& map;
  const MapNode& root;
  std::vector<WordListPart> parts;
  std::atomic<uint64_t> next{0};
  std::atomic<uint64_t> first_ended{UINT64_MAX};

  void fill(uint64_t i) {
    WordListPart& part = parts[i];
    const WalkEnd end = walk_keys_through(map, root, i, [&](std::span<const uint8_t> key) {
      if (first_ended.load(std::memory_order_relaxed) < i) return false;
      // The key is lent by the walk: check it and copy it before the next step.
      if (part.bad_word = utf8_error(key); part.bad_word) return false;
      part.words.emplace_back(text_view(key));
      return true;
    });
    if (end == WalkEnd::Finished) return;
    part.ended_early = true;
    uint64_t seen = first_ended.load();
    while (i < seen && !first_ended.compare_exchange_weak(seen, i)) {
    }
  }

  void work() {
    for (uint64_t i = next++; i < parts.size() && i <= first_ended.load(); i = next++) fill(i);
  }
};

// Every key of the headword map in key order, as owned texts.
Result<std::vector<std::string>> base_words_of(const TransducerMap& headword_map) {
  std::vector<std::string> words;
  MapNode root;
  if (!map_node_into(headword_map, headword_map.root_addr, root)) return words;
  // The stored key count is not checked when the map opens; cap the
  // reservation so that a forged count cannot ask for more than the map's
  // size. Real maps hold fewer keys than bytes, so this is the one
  // reservation they need.
  words.reserve(std::min<uint64_t>(headword_map.key_count, headword_map.data.size()));
  if (root.is_final) words.emplace_back();  // the empty key, valid UTF-8

  WordListParts parts{headword_map, root, std::vector<WordListPart>(root.ntrans)};
  std::vector<std::thread> walkers;
  for (unsigned w = 1; w < WORD_LIST_WALKERS && w < root.ntrans; ++w) {
    try {
      walkers.emplace_back([&parts] { parts.work(); });
    } catch (const std::system_error&) {
      break;  // the walkers started, this thread among them, do it all
    }
  }
  parts.work();
  for (std::thread& walker : walkers) walker.join();

  for (WordListPart& part : parts.parts) {
    std::move(part.words.begin(), part.words.end(), std::back_inserter(words));
    if (part.bad_word) {
      return std::unexpected(std::move(*part.bad_word).context("non-utf8 word in glosses.fst"));
    }
    if (part.ended_early) break;
  }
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

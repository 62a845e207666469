#pragma once

// A dictionary of the shipped data's shape for benchmarks to run on while the
// real data is absent: Finnish-looking headwords (the common words among
// them, with large entries, and phrases of two or three words),
// English-looking meanings that now and then name a common word or a phrase,
// and a dozen inflected forms per headword, some shared between headwords
// through multi file entries.

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "error/error.h"
#include "tools/writers/data_files.h"
#include "tools/writers/glosses_bank_writer.h"
#include "tools/writers/map_writer.h"
#include "tools/writers/multi_file_writer.h"

namespace vortelo::bench {

struct SyntheticFiles : DataFiles {
  uint64_t headword_count = 0;
  uint64_t form_count = 0;
};

namespace synthetic_detail {

inline const std::vector<std::string> kOnsets = {"",  "h", "j", "k", "l", "m", "n", "p",
                                                 "r", "s", "t", "v", "k", "t", "s"};
inline const std::vector<std::string> kNuclei = {"a",  "e",  "i",  "o",  "u",  "y",  "ä",
                                                 "ö",  "aa", "ee", "ii", "uu", "ää", "ie",
                                                 "uo", "yö", "ai", "ei", "oi", "äi"};
inline const std::vector<std::string> kCodas = {"", "", "", "n", "s", "t", "l", "r", "k"};
inline const std::vector<std::string> kSuffixes = {
    "n",   "a",   "ä",   "ssa", "ssä", "sta", "stä", "an",  "lla", "llä",  "lta",
    "lle", "ksi", "na",  "nä",  "t",   "jen", "ja",  "jä",  "in",  "ni",   "si",
    "mme", "nsa", "kin", "han", "hän", "sti", "ton", "tön", "ine", "ssaan"};
inline const std::vector<std::string> kFiller = {"to",
                                                 "be",
                                                 "the",
                                                 "of",
                                                 "a",
                                                 "and",
                                                 "in",
                                                 "make",
                                                 "take",
                                                 "go",
                                                 "person",
                                                 "thing",
                                                 "small",
                                                 "large",
                                                 "old",
                                                 "new",
                                                 "water",
                                                 "place",
                                                 "time",
                                                 "way",
                                                 "hand",
                                                 "work",
                                                 "(intransitive)",
                                                 "(transitive)",
                                                 "(colloquial)",
                                                 "used",
                                                 "for",
                                                 "with",
                                                 "from",
                                                 "something",
                                                 "someone",
                                                 "kind",
                                                 "part",
                                                 "state",
                                                 "quality",
                                                 "act",
                                                 "being",
                                                 "become",
                                                 "put",
                                                 "get",
                                                 "give",
                                                 "one's",
                                                 "into",
                                                 "out",
                                                 "over",
                                                 "under",
                                                 "after",
                                                 "before",
                                                 "very",
                                                 "much",
                                                 "some",
                                                 "any"};

struct Rng {
  std::mt19937_64 engine{20261221};
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine);
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(engine); }
};

inline std::string make_word(Rng& rng) {
  std::string w;
  const std::size_t syllables = 2 + rng.below(3);
  for (std::size_t s = 0; s < syllables; ++s) {
    w += kOnsets[rng.below(kOnsets.size())];
    w += kNuclei[rng.below(kNuclei.size())];
    if (s + 1 == syllables || rng.chance(0.3)) w += kCodas[rng.below(kCodas.size())];
  }
  return w;
}

inline std::string make_meaning(Rng& rng, const std::vector<std::string>& common,
                                const std::vector<std::string>& phrases) {
  std::string m;
  const std::size_t words = 2 + rng.below(7);
  for (std::size_t k = 0; k < words; ++k) {
    if (k > 0) m += rng.chance(0.15) ? ", " : " ";
    if (rng.chance(0.05)) m += "(";
    if (rng.chance(0.12)) {
      m += common[rng.below(common.size())];
    } else if (rng.chance(0.03)) {
      m += phrases[rng.below(phrases.size())];
    } else {
      m += kFiller[rng.below(kFiller.size())];
    }
    if (rng.chance(0.05)) m += ")";
  }
  return m;
}

}  // namespace synthetic_detail

// `common` are headwords that get large entries and that meanings mention.
inline Result<SyntheticFiles> make_synthetic_dictionary(const std::vector<std::string>& common,
                                                        std::size_t headwords,
                                                        std::size_t forms_per_word) {
  using namespace synthetic_detail;
  Rng rng;
  std::set<std::string> words(common.begin(), common.end());
  // Phrases of two or three words, a few in a hundred headwords.
  std::vector<std::string> phrases;
  for (std::size_t k = 0; k < headwords / 25; ++k) {
    std::string p = common[rng.below(common.size())] + " " + make_word(rng);
    if (rng.chance(0.3)) p += " " + kFiller[rng.below(kFiller.size())];
    if (words.insert(p).second) phrases.push_back(std::move(p));
  }
  while (words.size() < headwords) words.insert(make_word(rng));
  const std::set<std::string> common_set(common.begin(), common.end());

  std::vector<std::string> pos_names;
  for (int i = 0; i < 24; ++i) pos_names.push_back("pos" + std::to_string(i));
  // Records are laid out here rather than through GlossesBankWriter::add,
  // which grows its area one record at a time (quadratic at this size).
  std::vector<uint8_t> area;
  MapWriter headword_map;
  std::vector<std::pair<std::string, uint32_t>> forms;
  uint32_t id = 0;
  for (const std::string& word : words) {
    const bool big = common_set.contains(word);
    if (Result<void> r = headword_map.insert(word, area.size()); !r)
      return std::unexpected(r.error());
    const std::size_t senses = big ? 3 + rng.below(4) : 1 + rng.below(2);
    area.push_back(static_cast<uint8_t>(senses));
    for (std::size_t s = 0; s < senses; ++s) {
      const std::size_t meanings = big ? 3 + rng.below(6) : 1 + rng.below(3);
      area.push_back(static_cast<uint8_t>(rng.below(pos_names.size())));
      area.push_back(static_cast<uint8_t>(meanings));
      for (std::size_t k = 0; k < meanings; ++k) {
        const std::string m = make_meaning(rng, common, phrases);
        area.push_back(static_cast<uint8_t>(m.size() & 0xFF));
        area.push_back(static_cast<uint8_t>(m.size() >> 8));
        area.insert(area.end(), m.begin(), m.end());
      }
    }
    forms.emplace_back(word, id);
    for (std::size_t k = 0; k < forms_per_word; ++k)
      forms.emplace_back(word + kSuffixes[rng.below(kSuffixes.size())], id);
    ++id;
  }
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());

  MultiFileWriter multi;
  MapWriter form_map;
  for (std::size_t i = 0; i < forms.size();) {
    std::size_t j = i;
    std::vector<uint32_t> ids;
    while (j < forms.size() && forms[j].first == forms[i].first) ids.push_back(forms[j++].second);
    uint64_t value = ids[0];
    if (ids.size() > 1) {
      Result<uint32_t> index = multi.add(ids);
      if (!index) return std::unexpected(index.error());
      value = (uint64_t{1} << 31) | *index;
    }
    if (Result<void> r = form_map.insert(forms[i].first, value); !r)
      return std::unexpected(r.error());
    i = j;
  }
  Result<std::vector<uint8_t>> frame = compress_frame(area, 3);
  if (!frame) return std::unexpected(frame.error());
  Result<std::vector<uint8_t>> bank_bytes =
      assemble_glosses_bank(pos_names, static_cast<uint32_t>(area.size()), *frame);
  if (!bank_bytes) return std::unexpected(bank_bytes.error());
  SyntheticFiles files;
  files.headword_count = headword_map.key_count();
  files.form_count = form_map.key_count();
  files.glosses_fst = headword_map.finish();
  files.glosses_bin = std::move(*bank_bytes);
  files.inflections_fst = form_map.finish();
  files.inflections_multi = multi.finish();
  return files;
}

}  // namespace vortelo::bench

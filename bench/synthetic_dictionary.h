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
#include "tests/support/fixture_dictionary.h"
#include "tools/writers/data_files.h"

namespace vortelo::bench {

struct SyntheticFiles {
  DataFiles files;
  uint64_t headword_count = 0;
  uint64_t form_count = 0;
};

namespace synthetic_detail {

inline const std::vector<std::string> ONSETS = {"",  "h", "j", "k", "l", "m", "n", "p",
                                                "r", "s", "t", "v", "k", "t", "s"};
inline const std::vector<std::string> NUCLEI = {"a",  "e",  "i",  "o",  "u",  "y",  "ä",
                                                "ö",  "aa", "ee", "ii", "uu", "ää", "ie",
                                                "uo", "yö", "ai", "ei", "oi", "äi"};
inline const std::vector<std::string> CODAS = {"", "", "", "n", "s", "t", "l", "r", "k"};
inline const std::vector<std::string> SUFFIXES = {
    "n",   "a",   "ä",   "ssa", "ssä", "sta", "stä", "an",  "lla", "llä",  "lta",
    "lle", "ksi", "na",  "nä",  "t",   "jen", "ja",  "jä",  "in",  "ni",   "si",
    "mme", "nsa", "kin", "han", "hän", "sti", "ton", "tön", "ine", "ssaan"};
inline const std::vector<std::string> FILLER = {"to",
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
    w += ONSETS[rng.below(ONSETS.size())];
    w += NUCLEI[rng.below(NUCLEI.size())];
    if (s + 1 == syllables || rng.chance(0.3)) w += CODAS[rng.below(CODAS.size())];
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
      m += FILLER[rng.below(FILLER.size())];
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
    if (rng.chance(0.3)) p += " " + FILLER[rng.below(FILLER.size())];
    if (words.insert(p).second) phrases.push_back(std::move(p));
  }
  while (words.size() < headwords) words.insert(make_word(rng));
  const std::set<std::string> common_set(common.begin(), common.end());

  test::FixtureDescription description;
  for (int i = 0; i < 24; ++i) description.pos_names.push_back("pos" + std::to_string(i));
  description.headwords.reserve(words.size());
  // Each headword is also a form of itself; base id i is the i-th word.
  std::vector<std::pair<std::string, uint32_t>> forms;
  std::vector<const std::string*> by_id;
  for (const std::string& word : words) {
    const bool big = common_set.contains(word);
    test::FixtureHeadword& headword = description.headwords.emplace_back();
    headword.word = word;
    const std::size_t senses = big ? 3 + rng.below(4) : 1 + rng.below(2);
    for (std::size_t s = 0; s < senses; ++s) {
      const std::size_t meanings = big ? 3 + rng.below(6) : 1 + rng.below(3);
      test::FixtureSense& sense = headword.senses.emplace_back();
      sense.pos = description.pos_names[rng.below(description.pos_names.size())];
      for (std::size_t k = 0; k < meanings; ++k)
        sense.meanings.push_back(make_meaning(rng, common, phrases));
    }
    const auto id = static_cast<uint32_t>(by_id.size());
    by_id.push_back(&word);
    forms.emplace_back(word, id);
    for (std::size_t k = 0; k < forms_per_word; ++k)
      forms.emplace_back(word + SUFFIXES[rng.below(SUFFIXES.size())], id);
  }
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  for (std::size_t i = 0; i < forms.size();) {
    test::FixtureForm& form = description.forms.emplace_back();
    form.form = forms[i].first;
    for (; i < forms.size() && forms[i].first == form.form; ++i)
      form.base_words.push_back(*by_id[forms[i].second]);
  }

  Result<DataFiles> files = test::build_fixture_files(description);
  if (!files) return std::unexpected(std::move(files.error()));
  return SyntheticFiles{std::move(*files), description.headwords.size(), description.forms.size()};
}

}  // namespace vortelo::bench

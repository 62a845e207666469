// The engine over the shipped data in data/, when it is there: what must
// hold for any dictionary, checked on the real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dict/expand.h"
#include "dict/glosses.h"
#include "dict/inflection_rows.h"
#include "dict/morphology.h"
#include "dict/phrase_key.h"
#include "dict/resolve.h"

namespace vortelo {
namespace {

namespace fs = std::filesystem;

struct RealData {
  std::vector<uint8_t> glosses_fst, glosses_bin, inflections_fst, inflections_multi;
  std::optional<Glosses> glosses;
  std::optional<Morphology> morph;
};

std::vector<uint8_t> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Loaded once; null when data/ holds no data.
const RealData* real_data() {
  static const std::optional<RealData> data = []() -> std::optional<RealData> {
    const char* root = std::getenv("VORTELO_SOURCE_DIR");
    if (root == nullptr) return std::nullopt;
    const fs::path dir = fs::path(root) / "data";
    for (const char* f : {"glosses.fst", "glosses.bin", "inflections.fst", "inflections-multi.bin"})
      if (!fs::exists(dir / f)) return std::nullopt;
    RealData d{read_file(dir / "glosses.fst"),
               read_file(dir / "glosses.bin"),
               read_file(dir / "inflections.fst"),
               read_file(dir / "inflections-multi.bin"),
               std::nullopt,
               std::nullopt};
    Result<Glosses> g = Glosses::load(d.glosses_fst, d.glosses_bin);
    if (!g) return std::nullopt;
    d.glosses = std::move(*g);
    Result<Morphology> m =
        Morphology::load(d.inflections_fst, d.inflections_multi, d.glosses->headword_map);
    if (!m) return std::nullopt;
    d.morph = std::move(*m);
    return d;
  }();
  return data ? &*data : nullptr;
}

#define REQUIRE_REAL_DATA()             \
  const RealData* data = real_data();   \
  if (data == nullptr) {                \
    GTEST_SKIP() << "no data in data/"; \
  }                                     \
  const Dictionary dict {               \
    *data->glosses, *data->morph        \
  }

const char* const kQueries[] = {"k", "ka", "kuu", "talo", "pi", "pitää", "ä", "Suomi", "olla", "x"};

TEST(RealData, SearchesListKeysUnderTheQueryInByteOrder) {
  REQUIRE_REAL_DATA();
  for (const char* q : kQueries) {
    const std::vector<Match> matches = dict.glosses.prefix_search(q, 100);
    EXPECT_LE(matches.size(), 100u) << q;
    for (std::size_t k = 0; k < matches.size(); ++k) {
      EXPECT_TRUE(matches[k].word.starts_with(q)) << matches[k].word;
      if (k > 0) {
        EXPECT_LT(matches[k - 1].word, matches[k].word);
      }
    }
    const std::vector<InflectionMatch> forms = dict.morph.prefix_search(q, 100);
    for (std::size_t k = 0; k < forms.size(); ++k) {
      EXPECT_TRUE(forms[k].form.starts_with(q)) << forms[k].form;
      EXPECT_FALSE(forms[k].base_words.empty()) << forms[k].form;
      if (k > 0) {
        EXPECT_LT(forms[k - 1].form, forms[k].form);
      }
    }
    InflectionRowCursor rows = inflection_rows(forms);
    while (std::optional<InflectionRow> row = inflection_rows_next(rows)) {
      EXPECT_NE(row->form, row->base_word);
    }
  }
  // One-letter queries reach far more than 100 keys.
  EXPECT_EQ(dict.glosses.prefix_search("k", 100).size(), 100u);
  EXPECT_EQ(dict.morph.prefix_search("k", 100).size(), 100u);
}

// Every target expanded at most once in a whole tree; at most three
// expansions per meaning; children exactly per sense at depth 1, none at
// depth 2.
void check_tree(const std::vector<Expansion>& list, std::size_t meanings, int depth,
                std::set<std::string>& targets) {
  EXPECT_LE(list.size(), kMaxExpansionsPerText * meanings);
  for (const Expansion& e : list) {
    EXPECT_FALSE(e.entry.senses.empty()) << e.phrase;
    const std::string target = e.base_word ? *e.base_word : e.phrase;
    EXPECT_TRUE(targets.insert(target).second) << "expanded twice: " << target;
    if (depth == 1) {
      ASSERT_EQ(e.children.size(), e.entry.senses.size()) << e.phrase;
      for (std::size_t s = 0; s < e.children.size(); ++s) {
        check_tree(e.children[s], e.entry.senses[s].meanings.size(), 2, targets);
      }
    } else {
      EXPECT_TRUE(e.children.empty()) << e.phrase;
    }
  }
}

TEST(RealData, ExpansionsAndLinksKeepTheirRules) {
  REQUIRE_REAL_DATA();
  for (const char* q : kQueries) {
    for (const Match& m : dict.glosses.prefix_search(q, 10)) {
      const std::optional<Entry> entry = dict.glosses.lookup(m.word);
      ASSERT_TRUE(entry) << m.word;
      const std::vector<std::string_view> meanings = entry_meanings(*entry);
      const auto expansions = expand_entry(m.word, *entry, dict);
      const auto links = entry_links(m.word, *entry, dict);
      ASSERT_EQ(expansions.size(), meanings.size());
      ASSERT_EQ(links.size(), meanings.size());
      std::set<std::string> targets = {m.word};
      for (const auto& list : expansions) check_tree(list, 1, 1, targets);
      for (std::size_t k = 0; k < meanings.size(); ++k) {
        std::size_t last_end = 0;
        for (const LinkSpan& l : links[k]) {
          ASSERT_LT(l.start, l.end);
          ASSERT_LE(l.end, meanings[k].size());
          EXPECT_GE(l.start, last_end) << meanings[k];
          last_end = l.end;
          const std::string_view span = meanings[k].substr(l.start, l.end - l.start);
          EXPECT_EQ(leading_trim_length(span), 0u) << span;
          EXPECT_EQ(trailing_trim_length(span), 0u) << span;
          EXPECT_FALSE(resolve_word(dict, l.target).empty()) << l.target;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vortelo

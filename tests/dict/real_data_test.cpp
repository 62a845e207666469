// The engine over the shipped data in data/, when it is there: what must
// hold for any dictionary, checked on the real one.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/support/shipped_dictionary.h"

namespace vortelo {
namespace {

// Skips the test while data/ holds no data.
#define REQUIRE_REAL_DATA()                                                 \
  if (!test::shipped_data_present()) {                                      \
    GTEST_SKIP() << "no data in data/";                                     \
  }                                                                         \
  const Result<test::OwnedDictionary>& loaded = test::shipped_dictionary(); \
  ASSERT_TRUE(loaded) << loaded.error().report();                           \
  const Dictionary dict = loaded->view()

// Single letters with very many keys, whole words, letters outside ASCII and a capital, since a
// key must start with the very bytes of the query.
const char* const QUERIES[] = {"k", "ka", "kuu", "talo", "pi", "pitää", "ä", "Suomi", "olla", "x"};

TEST(RealData, SearchesListKeysUnderTheQueryInByteOrder) {
  REQUIRE_REAL_DATA();
  for (const char* q : QUERIES) {
    const std::vector<Match> matches = dict.glosses.prefix_search(q, 100);
    EXPECT_LE(matches.size(), 100u) << q;
    for (std::size_t k = 0; k < matches.size(); ++k) {
      EXPECT_TRUE(matches[k].word.starts_with(q)) << matches[k].word;
      // Strictly less, so this rules out repeated keys as well as a wrong order. std::string
      // compares its bytes as unsigned values, which puts "ä" after "z".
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
    // The rows leave out a form that is its own base word, though the search above may well return
    // it.
    InflectionRowCursor rows = inflection_rows(forms);
    while (std::optional<InflectionRow> row = inflection_rows_next(rows)) {
      EXPECT_NE(row->form, row->base_word);
    }
  }
  // One-letter queries reach far more than 100 keys.
  EXPECT_EQ(dict.glosses.prefix_search("k", 100).size(), 100u);
  // Exactly 100 shows that the limit cut the list, where the checks in the loop would also accept
  // a shorter one.
  EXPECT_EQ(dict.morph.prefix_search("k", 100).size(), 100u);
}

// Every target expanded at most once in a whole tree; at most three
// expansions per meaning; children exactly per sense at depth 1, none at
// depth 2.
void check_tree(const std::vector<Expansion>& list, std::size_t meanings, int depth,
                std::set<std::string>& targets) {
  // The limit holds for each meaning, and a child list joins all meanings of its sense: a sense
  // with two meanings may have twice the limit.
  EXPECT_LE(list.size(), MAX_EXPANSIONS_PER_TEXT * meanings);
  for (const Expansion& e : list) {
    EXPECT_FALSE(e.entry.senses.empty()) << e.phrase;
    // An expansion through a base word is known by that word, one through its own entry by the
    // phrase. Two phrases that lead to the same base word therefore count as a repeat.
    const std::string target = e.base_word ? *e.base_word : e.phrase;
    EXPECT_TRUE(targets.insert(target).second) << "expanded twice: " << target;
    if (depth == 1) {
      ASSERT_EQ(e.children.size(), e.entry.senses.size()) << e.phrase;
      for (std::size_t s = 0; s < e.children.size(); ++s) {
        // The same set goes down into the children, so a target is also caught when it appears
        // once at the top and once nested elsewhere.
        check_tree(e.children[s], e.entry.senses[s].meanings.size(), 2, targets);
      }
    } else {
      EXPECT_TRUE(e.children.empty()) << e.phrase;
    }
  }
}

TEST(RealData, ExpansionsAndLinksKeepTheirRules) {
  REQUIRE_REAL_DATA();
  for (const char* q : QUERIES) {
    for (const Match& m : dict.glosses.prefix_search(q, 10)) {
      const std::optional<Entry> entry = dict.glosses.lookup(m.word);
      ASSERT_TRUE(entry) << m.word;
      const std::vector<std::string_view> meanings = entry_meanings(*entry);
      const auto expansions = expand_entry(m.word, *entry, dict);
      const auto links = entry_links(m.word, *entry, dict);
      ASSERT_EQ(expansions.size(), meanings.size());
      ASSERT_EQ(links.size(), meanings.size());
      // Starts with the headword itself, so an expansion that leads back to the word being shown
      // fails as a repeat.
      std::set<std::string> targets = {m.word};
      // Each list belongs to one meaning, but the set is kept across all of them, because the rule
      // holds for the entry as a whole.
      for (const auto& list : expansions) check_tree(list, 1, 1, targets);
      for (std::size_t k = 0; k < meanings.size(); ++k) {
        std::size_t last_end = 0;
        for (const LinkSpan& l : links[k]) {
          ASSERT_LT(l.start, l.end);
          ASSERT_LE(l.end, meanings[k].size());
          // Links come in text order and do not overlap; one may begin right where the last ended
          // as far as this check goes.
          EXPECT_GE(l.start, last_end) << meanings[k];
          last_end = l.end;
          const std::string_view span = meanings[k].substr(l.start, l.end - l.start);
          // A span must neither start nor end with trimmed punctuation, which would otherwise be
          // shown as part of the link.
          EXPECT_EQ(leading_trim_length(span), 0u) << span;
          EXPECT_EQ(trailing_trim_length(span), 0u) << span;
          // The target is looked up as it stands, so it must already be a usable key and not the
          // raw text of the span.
          EXPECT_FALSE(resolve_word(dict, l.target).empty()) << l.target;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vortelo

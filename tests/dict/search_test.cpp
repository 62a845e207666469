/*
 * Checks prefix search over headwords and over inflected forms, and the rows made from the forms
 * found. Both searches walk their keys in byte order, pass over unusable ones and stop at a limit
 * that counts just the keys kept. The form matches then go into a cursor that hands out one row at
 * a time, leaving out base words equal to their form. Most tests use a shared sample; the one for
 * malformed headwords builds its own data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/inflection_rows.h"
#include "tests/support/sample_dictionary.h"
#include "transducer/lookup.h"

namespace vortelo {
namespace {

using test::numbered;
using test::sample_dictionary;

std::vector<std::string> words_of(const std::vector<Match>& matches) {
  std::vector<std::string> words;
  for (const Match& m : matches) words.push_back(m.word);
  return words;
}

std::vector<std::string> forms_of(const std::vector<InflectionMatch>& matches) {
  std::vector<std::string> forms;
  for (const InflectionMatch& m : matches) forms.push_back(m.form);
  return forms;
}

// Drains the cursor into a list. The matches are moved into it, so the cursor does not lean on the
// caller's list.
std::vector<InflectionRow> all_rows(std::vector<InflectionMatch> matches) {
  InflectionRowCursor cursor = inflection_rows(std::move(matches));
  std::vector<InflectionRow> rows;
  while (std::optional<InflectionRow> row = inflection_rows_next(cursor)) rows.push_back(*row);
  return rows;
}

TEST(HeadwordSearch, ListsKeysInByteOrderWithTheirOffsets) {
  const Glosses& g = sample_dictionary().glosses;
  // Byte order, not the order of a dictionary: the space sorts before letters, "B" before "a", and
  // "ä" and "ö" after "z", because their UTF-8 bytes start at 0xC3.
  EXPECT_EQ(
      words_of(g.prefix_search("sana", 100)),
      (std::vector<std::string>{"sana", "sana ja", "sanaB", "sanaa", "sanaz", "sanaä", "sanaö"}));
  for (const Match& m : g.prefix_search("sana", 100)) {
    // The offset found by walking the prefix must equal the one from an exact lookup of the same
    // key.
    EXPECT_EQ(map_get(g.headword_map, m.word), m.offset) << m.word;
  }
}

TEST(HeadwordSearch, UsesTheQueryExactlyAsGiven) {
  const Glosses& g = sample_dictionary().glosses;
  EXPECT_EQ(words_of(g.prefix_search("Sana", 100)), (std::vector<std::string>{"Sana"}));
  EXPECT_EQ(words_of(g.prefix_search("sana ", 100)), (std::vector<std::string>{"sana ja"}));
  // "sanä" is no prefix of "sanaä", and no accent is dropped to make it match "sana". The empty
  // query finds nothing, although every key begins with it.
  EXPECT_EQ(words_of(g.prefix_search("sanä", 100)), (std::vector<std::string>{}));
  EXPECT_TRUE(g.prefix_search("", 100).empty());
}

TEST(HeadwordSearch, StopsAtTheLimitAfterTakingAKey) {
  const Glosses& g = sample_dictionary().glosses;
  const std::vector<std::string> hundred = words_of(g.prefix_search("luku", 100));
  ASSERT_EQ(hundred.size(), 100u);
  EXPECT_EQ(hundred.front(), "luku000");
  EXPECT_EQ(hundred.back(), "luku099");
  // The limit is tested after a key is taken, so 0 still yields one key, the same number as 1
  // would.
  EXPECT_EQ(words_of(g.prefix_search("luku", 0)), (std::vector<std::string>{"luku000"}));
  EXPECT_EQ(words_of(g.prefix_search("luku14", 3)),
            (std::vector<std::string>{"luku140", "luku141", "luku142"}));
}

TEST(HeadwordSearch, SkipsKeysThatAreNotUtf8WithoutCountingThem) {
  test::FixtureDescription d;
  d.pos_names = {"noun", "verb"};
  for (int n = 0; n < 120; ++n) d.headwords.push_back(test::noun(numbered("k", n), {"k"}));
  // The byte 0xFE cannot occur in UTF-8. The key sorts right after "k050", so the search meets it
  // well before the limit is reached.
  d.headwords.push_back(test::noun(numbered("k", 50, "\xFE"), {"bad"}));
  // "z\xC3" ends in the middle of a character, and "zä" begins with the same two bytes. A query
  // cut at that point therefore finds both keys and has to drop the first.
  d.headwords.push_back(test::noun("z\xC3", {"cut short"}));
  d.headwords.push_back(test::noun("z\xC3\xA4", {"zä"}));
  // Only the glosses: the base word list refuses keys that are not UTF-8.
  const Result<DataFiles> files = test::build_fixture_files(d);
  ASSERT_TRUE(files) << files.error().report();
  const Result<Glosses> loaded = Glosses::load(files->glosses_fst, files->glosses_bin);
  ASSERT_TRUE(loaded) << loaded.error().report();
  const Glosses& g = *loaded;

  const std::vector<std::string> hundred = words_of(g.prefix_search("k", 100));
  ASSERT_EQ(hundred.size(), 100u);
  // The bad key lies between these two. It leaves no gap, and since it is not counted, the list
  // still reaches "k099".
  EXPECT_EQ(hundred[50], "k050");
  EXPECT_EQ(hundred[51], "k051");
  EXPECT_EQ(hundred.back(), "k099");
  // The first key under "z\xC3" is itself bad: limit 0 then yields nothing.
  EXPECT_TRUE(g.prefix_search("z\xC3", 0).empty());
  // With limit 1 the bad key is passed over uncounted and the search goes on to the next one.
  EXPECT_EQ(words_of(g.prefix_search("z\xC3", 1)), (std::vector<std::string>{"zä"}));
}

TEST(InflectionSearch, SkipsFormsWithoutUsableBaseWords) {
  const std::vector<InflectionMatch> found = sample_dictionary().morph.prefix_search("kuu", 100);
  // Passed over: kuua (base id = word count), kuub (no such multi entry),
  // kuuc (a multi id out of range), kuud (an empty multi entry), kuu\xFF.
  const std::vector<InflectionMatch> expected = {
      {"kuu", {"kuu"}},         {"kuue", {"kuusi"}},  // read from the low 32 bits alone
      {"kuun", {"kuu", "kuu"}}, {"kuusi", {"kuu", "kuusi"}}, {"kuut", {"kuu"}},
  };
  // The matches keep byte order and the stored base words, repeats included; "kuu" is kept
  // although its base word is itself.
  EXPECT_EQ(found, expected);
  EXPECT_TRUE(sample_dictionary().morph.prefix_search("", 100).empty());
}

TEST(InflectionSearch, CountsOnlyFormsThatAreKept) {
  const Morphology& m = sample_dictionary().morph;
  const std::vector<std::string> hundred = forms_of(m.prefix_search("luku", 100));
  ASSERT_EQ(hundred.size(), 100u);
  EXPECT_EQ(hundred[0], "luku000n");
  EXPECT_EQ(hundred[1], "luku001n");  // luku000n\xFF and luku001o were passed over
  EXPECT_EQ(hundred[2], "luku002n");
  EXPECT_EQ(hundred.back(), "luku099n");
  // As with headwords, limit 0 takes one form. In the next line the first key is unusable, and the
  // search ends without trying another.
  EXPECT_EQ(forms_of(m.prefix_search("kuu", 0)), (std::vector<std::string>{"kuu"}));
  EXPECT_TRUE(m.prefix_search("kuua", 0).empty());
  // A form whose base word is itself still counts toward the limit.
  EXPECT_EQ(forms_of(m.prefix_search("kuu", 2)), (std::vector<std::string>{"kuu", "kuue"}));
}

TEST(InflectionRows, OneRowPerBaseWordOtherThanTheForm) {
  // Five matches become five rows: "kuu" gives none, "kuun" gives two equal ones, and "kuusi"
  // loses the base word that is itself.
  const std::vector<InflectionRow> expected = {
      {"kuue", "kuusi"}, {"kuun", "kuu"}, {"kuun", "kuu"}, {"kuusi", "kuu"}, {"kuut", "kuu"},
  };
  EXPECT_EQ(all_rows(sample_dictionary().morph.prefix_search("kuu", 100)), expected);
  // One match with just its own form as base word and one with no base words: the cursor must step
  // over both and not stop at a match without rows.
  EXPECT_TRUE(all_rows({{"kuu", {"kuu"}}, {"kuu", {}}}).empty());
}

TEST(InflectionRows, EndsForGoodOnceUsedUp) {
  InflectionRowCursor cursor = inflection_rows({{"a", {"b"}}});
  EXPECT_EQ(inflection_rows_next(cursor), (InflectionRow{"a", "b"}));
  EXPECT_EQ(inflection_rows_next(cursor), std::nullopt);
  // Asked again after the end, the cursor must neither start over nor read past its list.
  EXPECT_EQ(inflection_rows_next(cursor), std::nullopt);
}

}  // namespace
}  // namespace vortelo

/*
 * Checks the way from a word to its entries, layer by layer, on one shared sample dictionary.
 * Headword lookup comes first, then the decoding of a form's stored value into base words, then
 * the base words of a form, and last resolve_word, which joins them. Each layer is also given
 * broken data: decoding a value reports an error, while the lookups above it give nothing for such
 * a word.
 */
#include "dict/resolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/sample_dictionary.h"

namespace vortelo {
namespace {

constexpr uint64_t MULTI = MULTI_FLAG;
using test::sample_dictionary;

Entry noun(std::vector<std::string> meanings) {
  return {{{"noun", std::move(meanings)}}};
}

const Entry MOON = noun({"moon", "month"});
// Two senses with the same part of speech stay two senses; they are not merged into one.
const Entry SIX = {{{"noun", {"six"}}, {"noun", {"spruce"}}}};

TEST(EntryLookup, DecodesTheRecordOfAHeadword) {
  const Glosses& g = sample_dictionary().glosses;
  EXPECT_EQ(g.lookup("kuu"), MOON);
  EXPECT_EQ(g.lookup("kuusi"), SIX);
  EXPECT_EQ(g.lookup("sanaä"), noun({"gloss of sanaä"}));
  // An empty entry is not the same as no entry: a caller that tests just for presence still gets
  // an entry without senses here.
  EXPECT_EQ(g.lookup("tyhjä"), Entry{});  // present, with no senses
}

TEST(EntryLookup, AbsentWhenNoRecordCanBeRead) {
  const Glosses& g = sample_dictionary().glosses;
  // Lookup is exact: another case, a space at the end or a longer form does not find "kuu".
  for (const char* word : {"Kuu", "kuu ", "", "kuut", "rikki", "loppu", "ohi"}) {
    EXPECT_EQ(g.lookup(word), std::nullopt) << word;
  }
}

TEST(LemmasOfValue, ReadsTheLow32Bits) {
  const Morphology& m = sample_dictionary().morph;
  // A base id is a position in the word list, so it is searched for instead of written down and
  // survives changes to the sample.
  const auto kuu =
      static_cast<uint64_t>(std::find(m.words.begin(), m.words.end(), "kuu") - m.words.begin());
  using Words = std::vector<std::string_view>;
  EXPECT_EQ(lemmas_of_value(m, kuu), (Words{"kuu"}));
  // Bit 40 lies above the 32 bits that are read, so the value still means the plain id of "kuu".
  EXPECT_EQ(lemmas_of_value(m, (uint64_t{1} << 40) | kuu), (Words{"kuu"}));
  // Bit 31 with upper bits set: multi entry 1 of the sample (an empty one).
  EXPECT_EQ(lemmas_of_value(m, (uint64_t{3} << 32) | MULTI | 1), Words{});
  // The view is of the base word list itself.
  EXPECT_EQ(lemmas_of_value(m, kuu)->at(0).data(), m.words[kuu].data());
}

TEST(LemmasOfValue, FailsWithTheMessageOfTheBrokenPart) {
  const Morphology& m = sample_dictionary().morph;
  const auto count = std::to_string(m.words.size());
  struct Case {
    uint64_t value;
    std::string message;
  };
  // The first id is the word count, one past the last valid position. The third value names a list
  // that exists but holds a bad id, and the whole value fails, although "kuu" in the same list is
  // good.
  const Case cases[] = {
      {m.words.size(), "base id " + count + " out of range"},
      {MULTI | 999, "multi index 999 out of range"},
      {MULTI | 0, "multi base id 9999 out of range"},  // the first raw entry: {kuu, 9999}
  };
  for (const Case& c : cases) {
    Result<std::vector<std::string_view>> r = lemmas_of_value(m, c.value);
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.error().report(), c.message);
  }
}

TEST(BaseWords, KeepsStoredOrderAndRepeats) {
  const Morphology& m = sample_dictionary().morph;
  using Words = std::vector<std::string_view>;
  EXPECT_EQ(m.base_words("kuun"), (Words{"kuu", "kuu"}));
  EXPECT_EQ(m.base_words("kuusi"), (Words{"kuu", "kuusi"}));
  EXPECT_EQ(m.base_words("kuu"), (Words{"kuu"}));
  // For the caller, a form with a broken value looks just like an unknown form: the list is empty
  // and no error comes out.
  for (const char* form : {"kuua", "kuub", "kuuc", "kuud", "kuur", "Kuut", ""}) {
    EXPECT_TRUE(m.base_words(form).empty()) << form;
  }
}

TEST(ResolveWord, OwnEntryFirstThenBaseWordsInStoredOrder) {
  const Dictionary dict = sample_dictionary().view();
  // "kuusi" lists kuu and then kuusi. Its own entry still comes first, and the listing of itself
  // adds no second candidate.
  EXPECT_EQ(resolve_word(dict, "kuusi"),
            (std::vector<Candidate>{{std::nullopt, SIX}, {"kuu", MOON}}));
  EXPECT_EQ(resolve_word(dict, "kuun"), (std::vector<Candidate>{{"kuu", MOON}, {"kuu", MOON}}));
  // The form is also its own base word: not repeated.
  EXPECT_EQ(resolve_word(dict, "kuu"), (std::vector<Candidate>{{std::nullopt, MOON}}));
  EXPECT_EQ(resolve_word(dict, "tyhjä"), (std::vector<Candidate>{{std::nullopt, Entry{}}}));
}

TEST(ResolveWord, LeavesOutWhatCannotBeRead) {
  const Dictionary dict = sample_dictionary().view();
  for (const char* word : {"rikki", "rikkinäinen", "loppu", "ohi", "kuua", "kuuc", "ei ole"}) {
    EXPECT_TRUE(resolve_word(dict, word).empty()) << word;
  }
}

}  // namespace
}  // namespace vortelo

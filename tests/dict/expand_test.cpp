#include "dict/expand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture_dictionary.h"

namespace vortelo {
namespace {

// Headwords whose meanings name other headwords, for every rule of the
// phrase scan: leaves, a chain deeper than the nesting, one that names
// itself, a phrase of two words and its parts, a headword that is also a form of another (kuusi, of
// kuu), a form naming its base word twice (kuun), and an empty-entry phrase
// whose base words have senses only from the third candidate on.
const test::OwnedDictionary& phrases() {
  static const test::OwnedDictionary dict = [] {
    using test::noun;
    test::FixtureDescription d;
    d.pos_names = {"noun", "verb"};
    for (const char* leaf : {"apple", "pear", "plum", "cherry", "leaf", "tila", "tyhjä"})
      d.headwords.push_back(noun(leaf, {std::string("gloss of ") + leaf}));
    d.headwords.insert(d.headwords.end(),
                       {
                           noun("one", {"two"}),
                           {"two", {{"noun", {"three"}}, {"verb", {"plain"}}}},
                           noun("three", {"four"}),
                           noun("four", {"end"}),
                           noun("mid", {"leaf"}),
                           noun("big", {"iso"}),
                           noun("house", {"talo"}),
                           noun("big house", {"iso talo"}),
                           noun("big house party", {"juhlat"}),
                           noun("a", {"letter"}),
                           noun("ä", {"letter"}),
                           noun("kuu", {"moon"}),
                           {"kuusi", {{"noun", {"six"}}, {"noun", {"spruce"}}}},
                           test::headword_record("tyhjä tila", {0}),
                           test::headword_record("tyhjyys", {0}),
                           test::headword_record("apple pear", {0}),  // found, but nothing to show
                           noun("loop", {"pear loop"}),
                           noun("basket", {"apple pear plum cherry"}),
                       });
    d.forms = {
        {"kuusi", {"kuu"}},
        test::form_listing("kuun", {"kuu", "kuu"}),
        {"kuut", {"kuu"}},
        {"isot talot", {"big house"}},
        {"talot", {"house"}},
        {"hedelmät", {"apple", "pear"}},
        test::form_listing("tyhjä tila", {"tyhjyys", "tyhjyys", "tila"}),
    };
    return test::load_fixture_or_abort(d, "phrase fixture");
  }();
  return dict;
}

// "phrase>base(child|child)": the base word when there is one, then one
// group per sense for expansions that carry child lists.
std::string render(const std::vector<Expansion>& list);

std::string render(const Expansion& e) {
  std::string out = e.phrase;
  if (e.base_word) out += ">" + *e.base_word;
  if (!e.children.empty()) {
    out += "(";
    for (std::size_t k = 0; k < e.children.size(); ++k) {
      if (k > 0) out += "|";
      out += render(e.children[k]);
    }
    out += ")";
  }
  return out;
}

std::string render(const std::vector<Expansion>& list) {
  std::string out;
  for (const Expansion& e : list) out += (out.empty() ? "" : " ") + render(e);
  return out;
}

// The expansions of each meaning, rendered, for a shown word.
std::vector<std::string> expand(std::string_view word, std::vector<std::string_view> meanings) {
  std::vector<std::string> out;
  for (const auto& list : expand_meanings(word, meanings, phrases().view()))
    out.push_back(render(list));
  return out;
}

std::string expand_one(std::string_view text, std::string_view word = "shown") {
  return expand(word, {text}).at(0);
}

// "target@start-end" per link.
std::string links(std::string_view text, std::string_view word = "shown") {
  const SeenSet seen{std::string(word)};
  std::string out;
  for (const LinkSpan& l : find_links(text, seen, phrases().view())) {
    if (!out.empty()) out += " ";
    out += l.target + "@" + std::to_string(l.start) + "-" + std::to_string(l.end);
  }
  return out;
}

TEST(ExpandText, AtMostThreePerTextAndTheScanStopsThere) {
  EXPECT_EQ(expand_one("apple, pear; plum cherry"), "apple() pear() plum()");
  // A nested text has a limit of its own.
  EXPECT_EQ(expand_one("basket cherry"), "basket(apple pear plum) cherry()");
  // "apple pear" is a headword without senses: passed over, not consumed.
  EXPECT_EQ(expand_one("apple pear"), "apple() pear()");
}

TEST(ExpandText, NestsOneLevelWithOneListPerSense) {
  // two's senses: "three" and "plain"; three, at depth 2, gets no lists, so
  // four is never reached.
  EXPECT_EQ(expand_one("two"), "two(three|)");
  const std::vector<Expansion> found = expand_meanings("shown", {{"one"}}, phrases().view())[0];
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(found[0].children.size(), 1u);
  const Expansion& two = found[0].children[0].at(0);
  EXPECT_EQ(two.phrase, "two");
  EXPECT_TRUE(two.children.empty());
  EXPECT_EQ(two.entry, (Entry{{{"noun", {"three"}}, {"verb", {"plain"}}}}));
  EXPECT_EQ(two.base_word, std::nullopt);
}

TEST(ExpandText, WhatAChildUsedIsNotExpandedAgainAbove) {
  // mid's child takes leaf: not again later in the text, in a later
  // meaning, or under a later expansion.
  EXPECT_EQ(expand("shown", {"mid leaf", "leaf", "one mid"}),
            (std::vector<std::string>{"mid(leaf)", "", "one(two)"}));
  // The phrase goes into seen before its children are built.
  EXPECT_EQ(expand_one("loop"), "loop(pear)");
  // The same phrase twice: the second window is consumed whole, so its own
  // words are not expanded either.
  EXPECT_EQ(expand_one("big house, big house"), "big house()");
}

TEST(ExpandText, AHeadwordThatIsAlsoAFormExpandsTwice) {
  EXPECT_EQ(expand_one("kuusi"), "kuusi(|) kuusi>kuu()");
  // The second candidate of kuun names the same base word: seen by then.
  EXPECT_EQ(expand_one("kuun"), "kuun>kuu()");
  // Only as many as the limit leaves room for; the phrase is seen from then
  // on, so the base word left out is not taken up later either.
  EXPECT_EQ(expand("shown", {"apple pear kuusi"}),
            (std::vector<std::string>{"apple() pear() kuusi(|)"}));
  EXPECT_EQ(expand("shown", {"plum cherry hedelmät", "hedelmät"}),
            (std::vector<std::string>{"plum() cherry() hedelmät>apple()", ""}));
}

TEST(ExpandText, AWindowWhoseCandidatesAreAllSkippedIsStillConsumed) {
  // Its first two candidates have no senses; the third (tila) does.
  EXPECT_EQ(expand_one("tyhjä tila"), "");
  // Its only candidate's target is the shown word.
  EXPECT_EQ(expand_one("isot talot", "big house"), "");
  // The shown word itself, in one of its meanings: consumed whole.
  EXPECT_EQ(expand_one("the big house", "big house"), "");
  // ... even when no map holds it.
  EXPECT_EQ(expand_one("plum apple pear", "plum apple"), "pear()");
}

TEST(ExpandText, KeysAreTrimmedLowercasedAndAtLeastTwoCharacters) {
  EXPECT_EQ(expand_one("a ä ( ) ."), "");
  EXPECT_EQ(expand_one("(Big House),"), "big house()");
  EXPECT_EQ(expand_one("a big house party"), "big house party()");
  // The shown word goes into seen as given, so its lowercase form is found.
  EXPECT_EQ(expand_one("KUU", "Kuu"), "kuu()");
  EXPECT_EQ(expand_one("kuu", "kuu"), "");
  EXPECT_EQ(expand(" ", {"", " \t", "apple"}), (std::vector<std::string>{"", "", "apple()"}));
}

TEST(FindLinks, SpansLeaveTheTrimmedPunctuationOut) {
  //                 0123456789012345
  EXPECT_EQ(links("(Big House), x"), "big house@1-10");
  EXPECT_EQ(links("[Big House Party]."), "big house party@1-16");
  EXPECT_EQ(links("[[apple]]. pear!"), "apple@2-7 pear@11-15");
  EXPECT_EQ(links("a ä ( ) ."), "");
}

TEST(FindLinks, TargetsAreBaseWordsOrKeys) {
  EXPECT_EQ(links("KUUT kuusi"), "kuu@0-4 kuusi@5-10");
  // The first candidate with senses is chosen, wherever it stands.
  EXPECT_EQ(links("tyhjä tila"), "tila@0-11");
}

TEST(FindLinks, EveryOccurrenceIsLinkedAndSeenOnlySkipsAWindow) {
  EXPECT_EQ(links("apple pear plum cherry apple"),
            "apple@0-5 pear@6-10 plum@11-15 cherry@16-22 apple@23-28");
  // The shown word is passed over; its words are tried one by one.
  EXPECT_EQ(links("the big house", "big house"), "big@4-7 house@8-13");
  EXPECT_EQ(links("kuu", "kuu"), "");
}

TEST(EntryScan, ListsRunParallelToTheMeaningsOfAllSenses) {
  const Entry entry = {{{"noun", {"apple", "", "kuu"}}, {"verb", {"big house"}}}};
  const std::vector<std::vector<Expansion>> expansions =
      expand_entry("kuu", entry, phrases().view());
  const std::vector<std::vector<LinkSpan>> spans = entry_links("kuu", entry, phrases().view());
  ASSERT_EQ(expansions.size(), 4u);
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(render(expansions[0]), "apple()");
  EXPECT_EQ(render(expansions[1]), "");
  EXPECT_EQ(render(expansions[2]), "");
  EXPECT_EQ(render(expansions[3]), "big house()");
  EXPECT_EQ(spans[0], (std::vector<LinkSpan>{{"apple", 0, 5}}));
  EXPECT_TRUE(spans[1].empty());
  EXPECT_TRUE(spans[2].empty());
  EXPECT_EQ(spans[3], (std::vector<LinkSpan>{{"big house", 0, 9}}));
}

}  // namespace
}  // namespace vortelo

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/mkdata/clean_text.h"
#include "tools/mkdata/dictd.h"
#include "tools/mkdata/lexicon.h"
#include "tools/mkdata/pos_names.h"
#include "tools/mkdata/source_article.h"

namespace vortelo::mkdata {
namespace {

std::span<const uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(DictdIndex, NumbersAreBase64DigitsMostSignificantFirst) {
  const std::pair<std::string_view, uint64_t> cases[] = {
      {"A", 0}, {"B", 1}, {"/", 63}, {"BA", 64}, {"R6yt", 4697261}};
  for (auto [digits, value] : cases)
    EXPECT_EQ(decode_dictd_number(digits).value(), value) << digits;
  EXPECT_FALSE(decode_dictd_number(""));
  EXPECT_FALSE(decode_dictd_number("A*"));
  EXPECT_FALSE(decode_dictd_number("//////////////"));  // past 64 bits
}

TEST(DictdIndex, ArticlesComeOnceInOffsetOrderWithoutTheDatabaseOwn) {
  std::string text = "infoalpha\nbeta\n";
  std::string index =
      "00databaseinfo\tA\tE\n"
      "beta\tK\tF\n"
      "alpha\tE\tG\n"
      "alpha again\tE\tG\n";
  auto articles = split_dictd_articles(index, bytes_of(text));
  ASSERT_TRUE(articles) << articles.error().report();
  EXPECT_EQ(*articles, (std::vector<std::string>{"alpha\n", "beta\n"}));

  EXPECT_FALSE(split_dictd_articles("word\tA\n", bytes_of(text)));     // two fields
  EXPECT_FALSE(split_dictd_articles("word\tP\tB\n", bytes_of(text)));  // starts past the end
  EXPECT_FALSE(split_dictd_articles("word\tA\tQ\n", bytes_of(text)));  // runs past the end
}

TEST(SourceArticle, HeadLineGivesHeadwordAndTag) {
  const struct {
    std::string_view line, headword, tag;
  } cases[] = {
      {"talo /tˈalo/ <n>", "talo", "n"},
      {"be //bi// //biː// <v>", "be", "v"},
      {"in heat /ɪn hˈiːt/", "in heat", ""},
      {"24/7 <adj>", "24/7", "adj"},
      {"Pohjois-Pohjanmaan maakunta /x/ <pn>", "Pohjois-Pohjanmaan maakunta", "pn"},
  };
  for (const auto& c : cases) {
    auto article = parse_source_article(std::string(c.line) + "\nx\n");
    ASSERT_TRUE(article) << c.line;
    EXPECT_EQ(article->headword, c.headword);
    EXPECT_EQ(article->pos_tag, c.tag);
  }
  EXPECT_FALSE(parse_source_article("\nno head\n"));
}

TEST(SourceArticle, SensesWithTheirDefinitions) {
  // dictfmt puts "2." after the translations of a sense with several
  // definitions and " 3." between the later ones.
  auto article = parse_source_article(
      "able <suffix>\n"
      "1. tava 2.\n"
      "able to be done\n"
      " 3.\n"
      "due to be\n"
      "2. kelpoinen, tava\n"
      "fit to be done\n"
      "3. kas\n");
  ASSERT_TRUE(article);
  ASSERT_EQ(article->senses.size(), 3u);
  EXPECT_EQ(article->senses[0].translations, "tava");
  EXPECT_EQ(article->senses[0].definitions,
            (std::vector<std::string>{"able to be done", "due to be"}));
  EXPECT_EQ(article->senses[1].translations, "kelpoinen, tava");
  EXPECT_TRUE(article->senses[2].definitions.empty());

  auto lone = parse_source_article("talo <n>\nhouse, home\nasuinrakennus\n\n");
  ASSERT_TRUE(lone);
  ASSERT_EQ(lone->senses.size(), 1u);
  EXPECT_EQ(lone->senses[0].translations, "house, home");
  EXPECT_EQ(lone->senses[0].definitions, std::vector<std::string>{"asuinrakennus"});
}

TEST(CleanText, LeavesWhatAReaderShouldSee) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"eräs lintulaji () tai sen yksilö", "eräs lintulaji tai sen yksilö"},
      {"columbarium#Englanti", "columbarium"},
      {"#englanti", ""},
      {"the # symbol", "the # symbol"},
      {"[[Lähi-itä|Lähi-idän]] maat", "Lähi-idän maat"},
      {"Borelin [[sigma-algebra]]", "Borelin sigma-algebra"},
      {"[-n]] kaltainen", "[-n kaltainen"},
      {"(anatomia}} henkitorvi", "(anatomia) henkitorvi"},
      {"Bardet&ndash;Biedl syndrome", "Bardet\u2013Biedl syndrome"},
      {"B<sub>12</sub>-vitamiini", "B12-vitamiini"},
      {"huipukkuus < 0", "huipukkuus < 0"},
      {"osa todellisuudesta , pitää\thallussaan  jtk", "osa todellisuudesta, pitää hallussaan jtk"},
      {"myös;", "myös"},
      {"tauti. [http://example.org/x lähde]", "tauti."},
  };
  for (auto [raw, clean] : cases) EXPECT_EQ(clean_text(raw), clean) << raw;
}

TEST(CleanText, ListsSplitAtTopLevelCommas) {
  EXPECT_EQ(split_list("be, exist (in a place, at a time), , ok"),
            (std::vector<std::string>{"be", "exist (in a place, at a time)", "ok"}));
  EXPECT_TRUE(split_list(" , ").empty());
}

TEST(Lexicon, TranslationItemsThatCanBeHeadwords) {
  const std::pair<std::string_view, bool> cases[] = {
      {"talo", true},
      {"panna linkkuun", true},
      {"Valko-Venäjän SNT", true},
      {"Bouvet’nsaari", true},
      {"eKr.", true},
      {"-tahokas", false},
      {"10.", false},
      {"olla + infinitive", false},
      {"a b c d e", false},
      {"C++", false},
      {"", false},
  };
  for (auto [item, fit] : cases) EXPECT_EQ(is_headword_like(item), fit) << item;
}

SourceArticle article(std::string headword, std::string tag, std::vector<SourceSense> senses) {
  return {std::move(headword), std::move(tag), std::move(senses)};
}

TEST(Lexicon, MergesBothDirectionsPerFinnishHeadword) {
  std::vector<SourceArticle> fin_eng{
      article("hyvä", "adj", {{"good", {"positiivinen"}}}),
      article("hyvä", "interjection", {{"bravo", {"huudahdus"}}}),
      article("talo", "n", {{"house, home", {"[[rakennus]]", "asuintalo"}}}),
  };
  std::vector<SourceArticle> eng_fin{
      article("run", "v", {{"juosta, kiitää", {"to move quickly"}}, {"juosta", {"to flow"}}}),
      article("dash", "v", {{"kiitää, juosta", {"to run fast"}}}),
      article("house", "n", {{"talo", {}}}),
      article("home", "n", {{"koti, talo", {"where one lives"}}}),
      article("able", "suffix", {{"tava", {"able to be done"}}}),
  };
  Lexicon lexicon = build_lexicon(fin_eng, eng_fin);

  ASSERT_TRUE(lexicon.contains("hyvä"));
  const auto& hyva = lexicon["hyvä"].senses;
  ASSERT_EQ(hyva.size(), 2u);
  EXPECT_EQ(POS_NAMES[hyva[0].pos_index], "adj");
  EXPECT_EQ(POS_NAMES[hyva[1].pos_index], "intj");

  // The Finnish side first; "house" adds nothing the translations lack.
  EXPECT_EQ(lexicon["talo"].senses.at(0).meanings,
            (std::vector<std::string>{"house, home \u2014 rakennus; asuintalo",
                                      "home \u2014 where one lives"}));

  // Reversed senses of one English word gather in one meaning; words that
  // are a sense's first translation come first.
  const auto& juosta = lexicon.at("juosta").senses;
  ASSERT_EQ(juosta.size(), 1u);
  EXPECT_EQ(POS_NAMES[juosta[0].pos_index], "verb");
  EXPECT_EQ(juosta[0].meanings, (std::vector<std::string>{"run \u2014 to move quickly; to flow",
                                                          "dash \u2014 to run fast"}));
  EXPECT_EQ(lexicon.at("kiitää").senses[0].meanings,
            (std::vector<std::string>{"dash \u2014 to run fast", "run \u2014 to move quickly"}));

  // Affixes are not read in reverse.
  EXPECT_FALSE(lexicon.contains("tava"));
}

TEST(Lexicon, MeaningsStayWithinTheirLimits) {
  std::string long_definition;
  while (long_definition.size() < 2 * MAX_MEANING_BYTES) long_definition += "sana ";
  std::vector<SourceArticle> fin_eng{article("pitkä", "adj", {{"long", {long_definition}}})};
  std::vector<SourceArticle> eng_fin;
  for (int i = 0; i < 60; ++i)
    eng_fin.push_back(article("word" + std::to_string(i), "n", {{"sana", {"a word"}}}));
  Lexicon lexicon = build_lexicon(fin_eng, eng_fin);
  const std::string& meaning = lexicon.at("pitkä").senses[0].meanings[0];
  EXPECT_LE(meaning.size(), MAX_MEANING_BYTES);
  EXPECT_TRUE(meaning.ends_with("\u2026"));
  EXPECT_EQ(lexicon.at("sana").senses[0].meanings.size(), MAX_REVERSED_MEANINGS_PER_SENSE);
}

}  // namespace
}  // namespace vortelo::mkdata

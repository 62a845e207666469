/*
 * Checks how raw dictionary articles become a Finnish lexicon, on cases shaped like the sources'
 * own quirks. Suffix articles are repaired, translation lists are split and leftover markup is
 * removed; build_lexicon then merges the Finnish–English articles with the reversed
 * English–Finnish ones. A table of word classes stands in for the morphology and decides which
 * reversed senses a word may take and which part of speech leads. The small builders at the top
 * keep the articles short, and the expected values spell out the order of senses as well as their
 * text.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/mkdata/clean_text.h"
#include "tools/mkdata/finnish_list.h"
#include "tools/mkdata/lexicon.h"
#include "tools/mkdata/pos_names.h"
#include "tools/mkdata/suffix_articles.h"

namespace vortelo::mkdata {
namespace {

SourceArticle article(std::string headword, std::string tag, std::vector<SourceSense> senses) {
  return {std::move(headword), std::move(tag), std::move(senses)};
}

// The name has to be one that pos_index knows, since the result is dereferenced without a check.
unsigned pos(std::string_view name) {
  return *pos_index(name);
}

// Word classes as the morphology would give them, for a few words.
WordClasses classes_of(std::map<std::string, std::vector<std::string_view>> table) {
  // The returned function outlives this call, so it owns the table. The names inside are views,
  // which is fine for string literals as used here.
  return [table = std::move(table)](const std::string& word) {
    std::vector<unsigned> out;
    // A word absent from the table gives an empty list, which means "not known" and not "belongs
    // to no class": such a word keeps the senses the sources give it.
    if (auto it = table.find(word); it != table.end())
      for (auto name : it->second) out.push_back(pos(name));
    return out;
  };
}

// Keeps the order of the senses, so comparing the result checks their ranking too.
std::vector<std::string_view> pos_names_of(const LexiconEntry& entry) {
  std::vector<std::string_view> names;
  for (const auto& sense : entry.senses) names.push_back(POS_NAMES[sense.pos_index]);
  return names;
}

// The shapes of Debian's suffix articles: hyphen lost from the headword,
// first character lost from each translation.
TEST(SuffixArticles, AreKeyedWithTheirHyphenAndTheirTranslationsRepaired) {
  // These articles supply the lost letters. "-kin" stands under "also" and "too", so the cut "lso,
  // oo" can become "also, too"; "-mme" stands under "our", which restores "ur". Nothing here gives
  // "-nsa", so its cut translation has no source to come back from.
  std::vector<SourceArticle> eng_fin{
      article("also", "adv", {{"myös, -kin", {}}}),
      article("too", "adv", {{"liian", {}}, {"-kin", {}}}),
      article("our", "determiner", {{"meidän, -mme", {}}}),
      article("er", "suffix", {{"ja, jä", {"agent nouns"}}}),
  };
  SuffixWords words = suffix_words(eng_fin);
  const struct {
    SourceArticle source;
    std::string headword;
    std::vector<std::string> translations;
  } cases[] = {
      // Only the hyphen is missing: it comes back.
      {article("ja", "suffix", {{"er", {"liite, jolla muodostetaan tekijännimiä"}}}),
       "-ja",
       {"-er"}},
      {article("uus", "suffix", {{"ity, ness, dom", {"luo substantiivin"}}}),
       "-uus",
       {"-ity, -ness, -dom"}},
      // Words lost their first letter: the English–Finnish side gives them
      // back, and the rest of a cut article goes.
      {article("kin", "suffix", {{"lso, oo", {"(liitepartikkeli) myös"}}}), "-kin", {"also, too"}},
      {article("mme", "suffix", {{"ur", {"takaliite"}}, {"s", {"postpositioon"}}}),
       "-mme",
       {"our", ""}},
      {article("nsa", "suffix", {{"er them, im", {"postpositioon"}}}), "-nsa", {""}},
      // Articles in good order stay as they are.
      {article("-kä", "conjunction", {{"nor, not", {"ja"}}}), "-kä", {"nor, not"}},
      {article("ja", "conjunction", {{"and", {"yhdistää"}}}), "ja", {"and"}},
      {article("ala-", "suffix", {{"sub-", {}}}), "ala-", {"sub-"}},
  };
  for (const auto& c : cases) {
    SourceArticle keyed = keyed_suffix_article(c.source, words);
    EXPECT_EQ(keyed.headword, c.headword) << c.source.headword;
    // A sense whose translation is lost stays, with an empty string in its place, so that its
    // definition is kept: "-mme" still has two senses, "our" and "". The count has to match before
    // the loop indexes the expected translations.
    ASSERT_EQ(keyed.senses.size(), c.translations.size()) << c.source.headword;
    for (size_t i = 0; i < keyed.senses.size(); ++i) {
      EXPECT_EQ(keyed.senses[i].translations, c.translations[i]) << c.source.headword;
      EXPECT_EQ(keyed.senses[i].definitions, c.source.senses[i].definitions);
    }
  }
}

// A suffix that loses its hyphen looks like another word: "ja" is also the conjunction "and".
// Without the repair, its sense would join that entry, and "oli" would open an entry for a word
// that has no article here.
TEST(SuffixArticles, NeitherOpenNorReplaceTheWordTheySpellWithoutAHyphen) {
  std::vector<SourceArticle> fin_eng{
      article("ja", "suffix", {{"er", {"liite, jolla muodostetaan tekijännimiä"}}}),
      article("ja", "conjunction", {{"and", {"yhdistää rinnasteisia sanoja"}}}),
      article("oli", "suffix", {{"ol", {"tarkoittaa että hiiliyhdiste on alkoholi"}}}),
      article("nsa", "suffix", {{"er them, im", {"postpositioon"}}}),
  };
  // The raw articles go straight in, so build_lexicon has to repair the keys itself. The English
  // side is empty, which leaves no word to restore "er them, im" from.
  Lexicon lexicon = build_lexicon(fin_eng, {});
  ASSERT_TRUE(lexicon.contains("ja"));
  // One sense only: the suffix article comes first in the input and must neither add a sense here
  // nor keep the conjunction out.
  EXPECT_EQ(lexicon["ja"].senses.size(), 1u);
  EXPECT_EQ(lexicon["ja"].senses[0].meanings,
            std::vector<std::string>{"and \u2014 yhdistää rinnasteisia sanoja"});
  EXPECT_FALSE(lexicon.contains("oli"));
  EXPECT_EQ(lexicon.at("-oli").senses.at(0).meanings,
            std::vector<std::string>{"-ol \u2014 tarkoittaa että hiiliyhdiste on alkoholi"});
  // A cut translation that nothing gives back leaves the definition alone.
  EXPECT_EQ(lexicon.at("-nsa").senses.at(0).meanings, std::vector<std::string>{"postpositioon"});
}

TEST(FinnishList, ACommaBeforeAClauseSeparatesNoTranslations) {
  // A comma is judged by what follows it. In "eläin, joka ui, kala" the first comma opens a
  // relative clause and stays, while the second separates. A bare "koska" or "mitä" is itself a
  // translation, so there the comma splits. In the long "näyttää" example two of four commas
  // separate, which gives three items.
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"se, että on uudelleen indusoituva", {"se, että on uudelleen indusoituva"}},
      {"mennä niin pitkälle, että", {"mennä niin pitkälle, että"}},
      {"näyttää mihin pystyy, näyttää, mihin jostakusta on, näyttää, onko jossakussa ainesta",
       {"näyttää mihin pystyy", "näyttää, mihin jostakusta on",
        "näyttää, onko jossakussa ainesta"}},
      {"eläin, joka ui, kala", {"eläin, joka ui", "kala"}},
      {"kun, koska", {"kun", "koska"}},                  // conjunctions as translations
      {"mikä, mitä, kumpi", {"mikä", "mitä", "kumpi"}},  // so are pronouns
      // A question of its own is a translation of its own.
      {"minähän sanoin, mitä minä sanoin", {"minähän sanoin", "mitä minä sanoin"}},
      {"Jumala auttaa niitä, jotka auttavat itse itseään",
       {"Jumala auttaa niitä, jotka auttavat itse itseään"}},
      {"talo, koti", {"talo", "koti"}},
      {"jokainen, ketään", {"jokainen", "ketään"}},  // words that only begin alike
  };
  for (const auto& [text, items] : cases) EXPECT_EQ(split_finnish_list(text), items) << text;
}

// Reading English–Finnish articles in reverse makes each Finnish item a headword, which goes wrong
// when the item is part of a clause or has another word class than the English word. Both kinds
// have to be dropped without losing the good items beside them.
TEST(Lexicon, ReversedPhrasesAndFragmentsGiveFunctionWordsNoSenses) {
  // "moot" is tagged as a noun but translated with verbs, and "moribund" as an adjective with
  // "kadota, poistua". "show" and "exhibition" each list one item of the right class and one of
  // the wrong.
  std::vector<SourceArticle> eng_fin{
      article("reinducibility", "n", {{"se, että on uudelleen indusoituva", {}}}),
      article("sacrament of reconciliation", "n", {{"mennä niin pitkälle, että", {"sacrament"}}}),
      article("moot", "n", {{"ehdottaa, esittää, tuoda keskusteluun", {"to propose"}}}),
      article("moribund", "adj", {{"kadota, poistua", {"almost obsolete"}}, {"kuoleva", {}}}),
      article("it", "pronoun", {{"se", {}}}),
      article("zither", "n", {{"se", {"ancient Chinese zither"}}}),
      article("wager", "v", {{"lyödä vetoa, se", {}}}),
      article("show", "v", {{"esittää, näyttely", {"to display"}}}),
      article("exhibition", "n", {{"näyttely, esittää", {"a show"}}}),
  };
  WordClasses classes = classes_of({
      {"se", {"pron"}},
      {"että", {"conj"}},
      {"esittää", {"verb"}},
      {"poistua", {"verb"}},
      {"kadota", {"verb"}},
      {"kuoleva", {"adj"}},
      {"näyttely", {"noun"}},
  });
  // With no Finnish–English articles, whatever the lexicon holds comes from the reversal.
  Lexicon lexicon = build_lexicon({}, eng_fin, {}, classes);
  // A pronoun may name a thing, but it is no verb.
  EXPECT_EQ(pos_names_of(lexicon.at("se")), (std::vector<std::string_view>{"pron", "noun"}));
  // "zither" is the only source of the noun sense. "wager" lists "se" too, but as a verb, and so
  // leaves no trace.
  EXPECT_EQ(lexicon.at("se").senses[1].meanings,
            std::vector<std::string>{"zither \u2014 ancient Chinese zither"});
  EXPECT_FALSE(lexicon.contains("että"));
  // Its only source was the adjective "moribund", and the table calls it a verb. With its one
  // sense refused, the word gets no entry at all, not an empty one.
  EXPECT_FALSE(lexicon.contains("poistua"));
  // The verb sense from "show" stays; the noun senses that "moot" and "exhibition" would have
  // added are gone.
  EXPECT_EQ(pos_names_of(lexicon.at("esittää")), std::vector<std::string_view>{"verb"});
  EXPECT_EQ(pos_names_of(lexicon.at("näyttely")), std::vector<std::string_view>{"noun"});
  EXPECT_EQ(pos_names_of(lexicon.at("kuoleva")), std::vector<std::string_view>{"adj"});
  // A word the morphology does not know keeps what the sources say.
  EXPECT_EQ(pos_names_of(lexicon.at("tuoda keskusteluun")), std::vector<std::string_view>{"noun"});
}

// Two rules order the senses: those from the word's own articles precede those made by reversal,
// and among the own ones the morphology's part of speech leads. The rest stay in the order they
// were met.
TEST(Lexicon, OwnSensesComeFirstTheMorphologysPartOfSpeechFirstAmongThem) {
  std::vector<SourceArticle> fin_eng{
      article("aika", "adj", {{"remarkable, some", {"aimo, aikamoinen"}}}),
      article("aika", "adv", {{"pretty, fairly", {"melko"}}}),
      article("aika", "n", {{"time, era", {"maailmankaikkeuden ominaisuus"}}}),
      article("kello", "n", {{"clock", {}}}),
  };
  std::vector<SourceArticle> eng_fin{
      article("awhile", "adv", {{"aika", {"for a while"}}}),
      article("time", "v", {{"ajastaa, kello", {"to measure"}}}),
  };
  Lexicon lexicon = build_lexicon(fin_eng, eng_fin, {},
                                  classes_of({{"aika", {"noun"}}, {"kello", {"verb", "noun"}}}));
  // The articles come as adj, adv, noun. The table says noun, so that sense moves to the front and
  // the other two keep their order.
  EXPECT_EQ(pos_names_of(lexicon.at("aika")),
            (std::vector<std::string_view>{"noun", "adj", "adv"}));
  // "awhile" is an adverb, so its reversed sense joins the existing adverb sense, after the
  // article's own meanings, and opens no new one.
  EXPECT_EQ(lexicon.at("aika").senses[2].meanings.back(), "awhile \u2014 for a while");
  // A sense made by the reversal comes after the own ones, even of the
  // morphology's first part of speech.
  EXPECT_EQ(pos_names_of(lexicon.at("kello")), (std::vector<std::string_view>{"noun", "verb"}));
  // Without word classes, as first met.
  EXPECT_EQ(pos_names_of(build_lexicon(fin_eng, {}).at("aika")),
            (std::vector<std::string_view>{"adj", "adv", "noun"}));
}

// Meanings are gathered by their translation. Of the four "icon" senses the third repeats a
// definition and the fourth has none, so two definitions remain; the reversed English article adds
// the last one to the same meaning. "symbol" comes first without a definition and picks up
// "merkki" later.
TEST(Lexicon, OneTranslationGivenTwiceIsOneMeaningWithBothDefinitions) {
  std::vector<SourceArticle> fin_eng{
      article("kuvake", "n",
              {{"icon", {"pieni ja pelkistetty kuva"}},
               {"icon", {"small picture, computer icon"}},
               {"icon", {"pieni ja pelkistetty kuva"}},
               {"icon", {}},
               {"symbol", {}},
               {"symbol", {"merkki"}}}),
  };
  std::vector<SourceArticle> eng_fin{
      article("icon", "n", {{"kuvake", {"a picture on a screen"}}}),
  };
  Lexicon lexicon = build_lexicon(fin_eng, eng_fin);
  EXPECT_EQ(lexicon.at("kuvake").senses.at(0).meanings,
            (std::vector<std::string>{"icon \u2014 pieni ja pelkistetty kuva; small picture, "
                                      "computer icon; a picture on a screen",
                                      "symbol \u2014 merkki"}));
}

// Each kind of leftover is paired with text that looks like it and must stay: "[2]" goes but "[a]"
// stays, "k=fi}}" goes but "a=bc" stays, and the bracket of ":-)" is not taken for an unpaired
// one.
TEST(CleanText, DropsTheMarkupTheConversionLeft) {
  // A caption after "thumb|" runs only to the next semicolon, so "toinen selitys" is kept. An
  // opening parenthesis with text after it is closed at the end, as in "(tunnus ETB)"; one with
  // nothing after it is dropped, and so is a closing one without a partner.
  const std::pair<std::string_view, std::string_view> cases[] = {
      // An image with its caption, a footnote mark.
      {"päällystakki, joka sidotaan kangasvyöllä thumb|Kauhtana [1]",
       "päällystakki, joka sidotaan kangasvyöllä"},
      {"kuva thumb|Kuvateksti; toinen selitys", "kuva; toinen selitys"},
      {"vuonna 1900[2] perustettu", "vuonna 1900 perustettu"},
      {"taulukko [a]", "taulukko [a]"},
      // A template parameter.
      {"k=fi}} asiaa tai esinettä", "asiaa tai esinettä"},
      {"{{kohde|k=fi}} asia", "kohde asia"},
      {"lausekkeesta a=bc, jossa", "lausekkeesta a=bc, jossa"},
      // TeX.
      {"perusyksikkö i, joka määritellään i=\\sqrt {-1}; mahdollistaa",
       "perusyksikkö i, joka määritellään i=\u221a(-1); mahdollistaa"},
      {"rationaalilukuna (\\scriptstyle \\frac{m}{n}), jossa", "rationaalilukuna (m/n), jossa"},
      {"logaritmilla N =a\\times10^b", "logaritmilla N =a\u00d710^b"},
      {"Esim. matriisin \\begin{bmatrix}", "Esim. matriisin"},
      // A separator whose item is gone.
      {"hedelmäananas, , trooppinen kasvi", "hedelmäananas, trooppinen kasvi"},
      {"yksi;; kaksi", "yksi; kaksi"},
      // Parentheses that do not pair.
      {"kemiallinen kaava on NO\u2082)", "kemiallinen kaava on NO\u2082"},
      {"Etiopian rahayksikkö (tunnus ETB", "Etiopian rahayksikkö (tunnus ETB)"},
      {"koostuva ryhmä (", "koostuva ryhmä"},
      {"puhutaan mm. Etiopiassa, sanasto:)", "puhutaan mm. Etiopiassa, sanasto"},
      {"esim. :-) tai \u263a", "esim. :-) tai \u263a"},
      {"(a (b) c)", "(a (b) c)"},
  };
  for (auto [raw, clean] : cases) EXPECT_EQ(clean_text(raw), clean) << raw;
}

}  // namespace
}  // namespace vortelo::mkdata

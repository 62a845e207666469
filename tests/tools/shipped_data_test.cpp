#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "dict/dictionary.h"
#include "dict/glosses.h"
#include "dict/morphology.h"
#include "dict/resolve.h"
#include "format/gloss_record.h"
#include "format/inflection_value.h"
#include "tests/support/shipped_dictionary.h"
#include "transducer/stream.h"

namespace vortelo {
namespace {

// The committed data files, loaded once for all the tests here; they must
// be there.
class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    const Result<test::OwnedDictionary>& loaded = test::shipped_dictionary();
    ASSERT_TRUE(loaded) << loaded.error().report();
    glosses_ = &loaded->glosses;
    morph_ = &loaded->morph;
  }

  // The entry a reader meets first for a word, and the base words after it.
  std::vector<Candidate> candidates(std::string_view word) const {
    return resolve_word(Dictionary{*glosses_, *morph_}, word);
  }

  const Glosses* glosses_ = nullptr;
  const Morphology* morph_ = nullptr;
};

TEST_F(ShippedData, EveryHeadwordsRecordDecodesAndTheRecordsTileTheArea) {
  const auto& records = glosses_->records;
  KeyStream stream =
      key_stream_new(glosses_->headword_map, KeyBound::unbounded(), KeyBound::unbounded());
  uint64_t keys = 0;
  uint64_t expected_offset = 0;
  while (auto item = key_stream_next_item(stream)) {
    std::string word(reinterpret_cast<const char*>(item->key.data()), item->key.size());
    ASSERT_EQ(item->value, expected_offset) << word;  // records lie in key order
    ASSERT_LT(item->value, records.size()) << word;
    auto record = parse_gloss_record(std::span(records).subspan(item->value), glosses_->pos_names);
    ASSERT_TRUE(record) << word << ": " << record.error().report();
    ASSERT_FALSE(record->entry.senses.empty()) << word;
    for (const auto& sense : record->entry.senses) {
      ASSERT_FALSE(sense.meanings.empty()) << word;
      for (const auto& meaning : sense.meanings) ASSERT_FALSE(meaning.empty()) << word;
    }
    expected_offset += record->consumed;
    ++keys;
  }
  EXPECT_EQ(expected_offset, records.size());
  EXPECT_EQ(keys, glosses_->headword_map.key_count);
  EXPECT_EQ(keys, morph_->words.size());
  EXPECT_GE(keys, 60'000u);
}

TEST_F(ShippedData, EveryInflectionValueResolvesToOtherBaseWords) {
  // Values repeat across forms: each is resolved through the program's own
  // reading once, then every form is checked against its bases.
  std::unordered_map<uint64_t, std::vector<std::string_view>> resolved;
  std::vector<bool> entry_used(morph_->multi_offsets.size(), false);
  KeyStream stream =
      key_stream_new(morph_->inflection_map, KeyBound::unbounded(), KeyBound::unbounded());
  uint64_t keys = 0;
  while (auto item = key_stream_next_item(stream)) {
    std::string_view form(reinterpret_cast<const char*>(item->key.data()), item->key.size());
    auto it = resolved.find(item->value);
    if (it == resolved.end()) {
      auto bases = lemmas_of_value(*morph_, item->value);
      ASSERT_TRUE(bases) << form << ": " << bases.error().report();
      const InflectionValue value = read_inflection_value(item->value);
      const bool multi = value.kind == InflectionValue::Kind::MultiIndex;
      ASSERT_EQ(bases->size() > 1, multi) << form;
      // Several base words come without repeats, in the order of the likelier
      // reading.
      for (size_t i = 1; i < bases->size(); ++i)
        ASSERT_EQ(std::count(bases->begin(), bases->end(), (*bases)[i]), 1) << form;
      if (multi) entry_used[value.index] = true;
      it = resolved.emplace(item->value, std::move(*bases)).first;
    }
    for (std::string_view base : it->second) ASSERT_NE(base, form);
    ++keys;
  }
  EXPECT_EQ(keys, morph_->inflection_map.key_count);
  EXPECT_GE(keys, 5'000'000u);
  for (size_t i = 0; i < entry_used.size(); ++i) EXPECT_TRUE(entry_used[i]) << "multi entry " << i;
}

TEST_F(ShippedData, CommonWordsReachTheirEntries) {
  const std::pair<std::string_view, std::string_view> forms[] = {
      {"talossa", "talo"},
      {"juoksin", "juosta"},
      {"oli", "olla"},
      {"parempi", "hyvä"},
      {"Helsingissä", "Helsinki"},
      {"helsingissä", "Helsinki"},
      {"tehtyään", "tehdä"},
      {"kahdentoista", "kaksitoista"},
      {"annettu", "antaa"},
      {"annetun", "antaa"},
      {"annettua", "antaa"},
      {"asetettu", "asettaa"},
      {"sanottu", "sanoa"},
      {"poistettu", "poistaa"},
      {"lisätty", "lisätä"},
      {"vaadittu", "vaatia"},
      {"tehty", "tehdä"},
      {"tehdyt", "tehdä"},
      {"valittu", "valita"},
  };
  for (auto [form, base] : forms) {
    auto bases = morph_->base_words(form);
    EXPECT_NE(std::find(bases.begin(), bases.end(), base), bases.end()) << form;
    EXPECT_TRUE(glosses_->lookup(base)) << base;
  }
}

TEST_F(ShippedData, CommonWordsOpenWithTheirOwnReading) {
  // The word's first entry, its first part of speech and the start of its
  // first meaning.
  const struct {
    std::string_view word, pos, meaning;
  } cases[] = {
      {"ja", "conj", "and"},           {"aika", "noun", "time"},        {"se", "pron", "that, it"},
      {"että", "conj", "that"},        {"tehty", "adj", "constructed"}, {"-ja", "suffix", "-er"},
      {"-kin", "suffix", "also, too"},
  };
  for (const auto& c : cases) {
    auto found = candidates(c.word);
    ASSERT_FALSE(found.empty()) << c.word;
    EXPECT_FALSE(found[0].base_word) << c.word;
    ASSERT_FALSE(found[0].entry.senses.empty()) << c.word;
    const auto& sense = found[0].entry.senses[0];
    EXPECT_EQ(sense.pos, c.pos) << c.word;
    EXPECT_TRUE(sense.meanings.at(0).starts_with(c.meaning)) << c.word << ": " << sense.meanings[0];
  }
  // A headword participle keeps its own entry first and reaches its verb.
  auto tehty = candidates("tehty");
  ASSERT_GE(tehty.size(), 2u);
  EXPECT_EQ(tehty[1].base_word, "tehdä");
  // No suffix article stands in for a word.
  for (std::string_view word : {"oli", "kin", "mme", "ni", "si", "sti", "uus", "nsa"})
    for (const auto& candidate : candidates(word))
      for (const auto& sense : candidate.entry.senses) EXPECT_NE(sense.pos, "suffix") << word;
  EXPECT_EQ(candidates("oli").at(0).base_word, "olla");
}

TEST_F(ShippedData, FunctionWordsTakeNoSensesFromLongerPhrases) {
  const std::pair<std::string_view, std::string_view> absent[] = {
      {"se", "reinducibility"},
      {"että", "sacrament of reconciliation"},
      {"näyttää", "what someone is made of"},
      {"esittää", "moot"},
      {"poistua", "moribund"},
  };
  for (auto [word, english] : absent) {
    auto entry = glosses_->lookup(word);
    ASSERT_TRUE(entry) << word;
    for (const auto& sense : entry->senses)
      for (const auto& meaning : sense.meanings) EXPECT_FALSE(meaning.starts_with(english)) << word;
  }
}

TEST_F(ShippedData, SharedFormsListTheLikelierBaseWordFirst) {
  // The richer entry first; an own form ("seuraavassa", "tehdyt") before a
  // verb that reaches it through its participle.
  const std::pair<std::string_view, std::string_view> forms[] = {
      {"näytä", "näyttää"},        {"vastaa", "vastata"}, {"muuta", "muuttaa"},
      {"seuraavassa", "seuraava"}, {"tehdyt", "tehty"},
  };
  for (auto [form, base] : forms) {
    auto bases = morph_->base_words(form);
    ASSERT_FALSE(bases.empty()) << form;
    EXPECT_EQ(bases[0], base) << form;
  }
}

TEST_F(ShippedData, NoMeaningKeepsMarkupOrRepeatsATranslation) {
  KeyStream stream =
      key_stream_new(glosses_->headword_map, KeyBound::unbounded(), KeyBound::unbounded());
  while (auto item = key_stream_next_item(stream)) {
    std::string word(reinterpret_cast<const char*>(item->key.data()), item->key.size());
    auto record =
        parse_gloss_record(std::span(glosses_->records).subspan(item->value), glosses_->pos_names);
    ASSERT_TRUE(record) << word;
    for (const auto& sense : record->entry.senses) {
      std::vector<std::string_view> translations;
      for (const auto& meaning : sense.meanings) {
        for (std::string_view mark : {"thumb|", "k=fi", "\\sqrt", "\\frac", ",,"})
          EXPECT_EQ(meaning.find(mark), std::string::npos) << word << ": " << meaning;
        // A smiley's parenthesis pairs with none.
        std::string plain = meaning;
        for (size_t at; (at = plain.find(":-)")) != std::string::npos;) plain.erase(at, 3);
        EXPECT_EQ(std::count(plain.begin(), plain.end(), '('),
                  std::count(plain.begin(), plain.end(), ')'))
            << word << ": " << meaning;
        std::string_view text = meaning;
        translations.push_back(text.substr(0, text.find(" \u2014 ")));
      }
      std::sort(translations.begin(), translations.end());
      EXPECT_EQ(std::adjacent_find(translations.begin(), translations.end()), translations.end())
          << word;
    }
  }
}

}  // namespace
}  // namespace vortelo

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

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

  const Glosses* glosses_ = nullptr;
  const Morphology* morph_ = nullptr;
};

TEST_F(ShippedData, EveryHeadwordsRecordDecodesAndTheRecordsTileTheArea) {
  const auto& records = glosses_->records;
  KeyStream stream =
      key_stream_new(glosses_->headword_map, KeyBound::unbounded(), KeyBound::unbounded());
  uint64_t keys = 0;
  uint64_t expected_offset = 0;
  while (auto item = key_stream_next(stream)) {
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
  while (auto item = key_stream_next(stream)) {
    std::string_view form(reinterpret_cast<const char*>(item->key.data()), item->key.size());
    auto it = resolved.find(item->value);
    if (it == resolved.end()) {
      auto bases = lemmas_of_value(*morph_, item->value);
      ASSERT_TRUE(bases) << form << ": " << bases.error().report();
      const InflectionValue value = read_inflection_value(item->value);
      const bool multi = value.kind == InflectionValue::Kind::MultiIndex;
      ASSERT_EQ(bases->size() > 1, multi) << form;
      // Several base words come in ascending id order: their key order.
      for (size_t i = 1; i < bases->size(); ++i) ASSERT_LT((*bases)[i - 1], (*bases)[i]) << form;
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
      {"talossa", "talo"},   {"juoksin", "juosta"},           {"oli", "olla"},
      {"parempi", "hyvä"},   {"Helsingissä", "Helsinki"},     {"helsingissä", "Helsinki"},
      {"tehtyään", "tehdä"}, {"kahdentoista", "kaksitoista"},
  };
  for (auto [form, base] : forms) {
    auto bases = morph_->base_words(form);
    EXPECT_NE(std::find(bases.begin(), bases.end(), base), bases.end()) << form;
    EXPECT_TRUE(glosses_->lookup(base)) << base;
  }
}

}  // namespace
}  // namespace vortelo

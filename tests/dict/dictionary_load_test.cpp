/*
 * Builds small dictionaries in memory, loads them and checks both what comes out and how loading
 * fails. One sample description feeds nearly all the tests: it is turned into file bytes, which
 * are loaded as they stand or after a test has damaged them. Glosses load first, because the base
 * word list of the morphology is made from the keys of the headword map. The expected values are
 * mostly worked out from the description itself, so the sample can grow with few changes to the
 * tests, but some literal expectations depend on its exact content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dict/glosses.h"
#include "dict/load_dictionary.h"
#include "dict/morphology.h"
#include "format/gloss_record.h"
#include "format/glosses_header.h"
#include "format/inflection_value.h"
#include "format/multi_file.h"
#include "tests/support/byte_builder.h"
#include "tests/support/fixture_dictionary.h"
#include "text/utf8_validate.h"
#include "tools/writers/glosses_bank_writer.h"
#include "transducer/lookup.h"
#include "transducer/stream.h"

namespace vortelo {
namespace {

using test::FixtureDescription;

// The words are listed out of byte order, so a loader or builder that relied on the order given
// would be noticed. Headwords must stay distinct, and so must forms, since the key counts are
// compared with the list sizes.
FixtureDescription sample_dictionary() {
  FixtureDescription d;
  d.pos_names = {"noun", "verb"};
  // The last few records are the edge cases: an entry with no senses, a sense with no meanings and
  // a meaning of 600 bytes. An empty meaning stands under "hyvä".
  d.headwords = {
      {"talo", {{"noun", {"house", "building"}}}},
      {"talo elää tavallaan, vieras tulee ajallaan", {{"proverb", {"when in Rome"}}}},
      {"taloa", {{"noun", {"partitive of talo"}}}},
      {"talous", {{"noun", {"economy", "household"}}}},
      {"tulla", {{"verb", {"to come", "to become"}}}},
      {"tuli", {{"noun", {"fire"}}, {"verb", {"came"}}}},
      {"voi", {{"noun", {"butter"}}, {"intj", {"oh!"}}}},
      {"voida", {{"verb", {"can", "to be able"}}}},
      {"alus", {{"noun", {"vessel", "ship"}}}},
      {"alusta", {{"noun", {"platform"}}, {"adv", {"from the beginning"}}}},
      {"alku", {{"noun", {"beginning"}}}},
      {"äiti", {{"noun", {"mother"}}}},
      {"öljy", {{"noun", {"oil"}}}},
      {"Åbo", {{"name", {"Turku"}}}},
      {"-V", {{"suffix", {"illative ending"}}}},
      {"'patafysiikka", {{"noun", {"pataphysics"}}}},
      {"hyvä", {{"adj", {"good"}}, {"noun", {"good", ""}}}},
      {"kaunis", {{"adj", {"beautiful"}}}},
      {"se", {{"pron", {"it", "that"}}}},
      {"silta", {{"noun", {"bridge"}}}},
      {"kuusi", {{"noun", {"spruce"}}, {"num", {"six"}}}},
      {"kuu", {{"noun", {"moon", "month"}}}},
      {"juosta", {{"verb", {"to run"}}}},
      {"kala", {{"noun", {"fish"}}}},
      {"kalastaa", {{"verb", {"to fish"}}}},
      {"ja", {{"conj", {"and"}}}},
      {"nopeasti", {{"adv", {"quickly"}}}},
      {"empty", {}},
      {"silent", {{"noun", {}}}},
      {"sana", {{"noun", {std::string(600, 's')}}}},
  };
  // Six forms have more than one base word, but "tulen" and "tuli" give the same list, which
  // leaves five distinct lists. Some lists are deliberately not in byte order, such as "voida"
  // before "voi". Adding a form with a new list of several words changes the count expected for
  // multi_offsets.
  d.forms = {
      {"talossa", {"talo"}},
      {"talon", {"talo"}},
      {"tulen", {"tuli", "tulla"}},
      {"tuli", {"tuli", "tulla"}},  // the same list: one shared entry
      {"voi", {"voida", "voi"}},
      {"alusta", {"alusta", "alus", "alku"}},
      {"sillä", {"silta", "se"}},
      {"kuusi", {"kuusi"}},
      {"juoksi", {"juosta"}},
      {"kaloja", {"kala"}},
      {"kalat", {"kala", "kalastaa"}},
  };
  return d;
}

TEST(DictionaryLoading, FixtureLoadsEndToEnd) {
  const FixtureDescription description = sample_dictionary();
  Result<test::OwnedDictionary> dict = test::load_fixture_dictionary(description);
  ASSERT_TRUE(dict.has_value()) << dict.error().report();
  const Glosses& glosses = dict->glosses;
  const Morphology& morph = dict->morph;

  // The two names given in pos_names come first, then the others in the order in which the
  // headwords first use them: "proverb" from the second headword, "intj" from "voi", and so on.
  // Reordering the headwords can therefore change this list.
  EXPECT_EQ(glosses.pos_names,
            (std::vector<std::string>{"noun", "verb", "proverb", "intj", "adv", "name", "suffix",
                                      "adj", "pron", "num", "conj"}));
  EXPECT_EQ(glosses.headword_map.key_count, description.headwords.size());
  EXPECT_EQ(morph.inflection_map.key_count, description.forms.size());

  // The base word list is the headword map's keys in byte order.
  std::vector<std::string> keys;
  for (const auto& h : description.headwords) keys.push_back(h.word);
  // Strings compare as unsigned bytes, so the apostrophe (0x27) sorts before the hyphen and the
  // letters, and "öljy" (C3 B6) sorts after "Åbo" (C3 85) and "äiti" (C3 A4).
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(morph.words, keys);
  EXPECT_EQ(morph.words.front(), "'patafysiikka");
  EXPECT_EQ(morph.words.back(), "öljy");

  // Every headword's record decodes at its offset, and the records fill the
  // area exactly.
  uint64_t total = 0;
  for (const auto& h : description.headwords) {
    const std::optional<uint64_t> offset = map_get(glosses.headword_map, h.word);
    ASSERT_TRUE(offset.has_value()) << h.word;
    // Must stop the test here, because taking a subspan that starts beyond the end is undefined.
    ASSERT_LT(*offset, glosses.records.size());
    // The parser is given all bytes from the offset to the end of the area, not a length. It finds
    // the record's end itself and tells it through consumed.
    const Result<GlossRecord> record = parse_gloss_record(
        std::span<const uint8_t>(glosses.records).subspan(*offset), glosses.pos_names);
    ASSERT_TRUE(record.has_value()) << h.word << ": " << record.error().report();
    Entry want;
    for (const auto& s : h.senses) want.senses.push_back({s.pos, s.meanings});
    EXPECT_EQ(record->entry, want) << h.word;
    // A gap between records would leave this sum short of the area, and two headwords sharing one
    // record would make it too large.
    total += record->consumed;
  }
  EXPECT_EQ(total, glosses.records.size());

  // Forms name their base words directly or through a shared multi entry.
  EXPECT_EQ(morph.multi_offsets.size(), 5u);  // tulen and tuli share one
  for (const auto& f : description.forms) {
    const std::optional<uint64_t> value = map_get(morph.inflection_map, f.form);
    ASSERT_TRUE(value.has_value()) << f.form;
    std::vector<std::string> bases;
    const InflectionValue read = read_inflection_value(*value);
    // The index means different things by kind: here it is a position in the word list, otherwise
    // the number of a multi entry whose ids are such positions.
    if (read.kind == InflectionValue::Kind::BaseId) {
      bases.push_back(morph.words.at(read.index));
    } else {
      const Result<std::vector<uint32_t>> ids =
          multi_entry_ids(morph.multi_body, morph.multi_offsets, read.index);
      ASSERT_TRUE(ids.has_value()) << f.form;
      EXPECT_TRUE(std::is_sorted(ids->begin(), ids->end())) << f.form;
      for (uint32_t id : *ids) bases.push_back(morph.words.at(id));
    }
    // Ids come in ascending order and the words they index are in byte order, so the bases come
    // out sorted whatever order the description used. "voi" was given {"voida", "voi"} and reads
    // back as {"voi", "voida"}.
    std::vector<std::string> want = f.base_words;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(bases, want) << f.form;
  }
}

// The parts of the fixture's bank, to reassemble it with one thing changed.
struct BankParts {
  std::vector<std::string> names;
  // The decompressed size as the header states it, held apart from the frame so that a test can
  // make the two disagree.
  uint32_t plain_size;
  std::vector<uint8_t> frame;
};

// Copies everything out of the parsed header, so the parts can be changed without touching the
// files they came from.
BankParts bank_parts(const DataFiles& files) {
  const GlossesHeader header = parse_glosses_header(files.glosses_bin).value();
  return {{header.pos_names.begin(), header.pos_names.end()},
          header.plain_size,
          {header.frame.begin(), header.frame.end()}};
}

// Writes a new header around the parts. The assembler accepts a name that is not UTF-8, a frame
// that is not zstd and a plain size that is off by one, so that such faults reach the loader.
std::vector<uint8_t> reassemble(const BankParts& p) {
  return assemble_glosses_bank(p.names, p.plain_size, p.frame).value();
}

struct LoadFailure {
  const char* what;
  // Edits a private copy of the good files in place.
  std::function<void(DataFiles&)> damage;
  // The full expected text. A single cause is indented without a number, while two or more are
  // numbered from 0.
  std::string report;
};

TEST(DictionaryLoading, EachFailureReportsItsWholeChain) {
  const DataFiles good = test::build_fixture_files(sample_dictionary()).value();
  const BankParts parts = bank_parts(good);
  const std::string plain = std::to_string(parts.plain_size);

  const std::vector<LoadFailure> cases = {
      {"headword map is not a map; the bank is never read",
       [](DataFiles& f) {
         // With the bank emptied as well, reading it first would give a header error instead, so
         // the report proves the order of the checks.
         f.glosses_fst = std::vector<uint8_t>(10, 0xAB);
         f.glosses_bin.clear();
       },
       "invalid fst: FST error"},
      {"bank of three bytes", [](DataFiles& f) { f.glosses_bin.resize(3); },
       "parsing glosses.bin header\n\nCaused by:\n    truncated header"},
      {"bank magic", [](DataFiles& f) { f.glosses_bin[3] = 'X'; },
       "parsing glosses.bin header\n\nCaused by:\n    bad magic"},
      {"bank version", [](DataFiles& f) { f.glosses_bin[4] = 2; },
       "parsing glosses.bin header\n\nCaused by:\n    unsupported version 2"},
      {"bank frame cut short", [](DataFiles& f) { f.glosses_bin.pop_back(); },
       "parsing glosses.bin header\n\nCaused by:\n    truncated header"},
      {"POS name not utf-8",
       [&](DataFiles& f) {
         BankParts p = parts;
         // C3 opens a two-byte sequence, but "(" cannot continue it, so the one bad byte is at
         // index 2, after "ve".
         p.names[1] = "ve\xC3(b";
         f.glosses_bin = reassemble(p);
       },
       "parsing glosses.bin header\n\nCaused by:\n"
       "    0: bad utf8 in pos table\n"
       "    1: invalid utf-8 sequence of 1 bytes from index 2"},
      {"frame is not zstd",
       [&](DataFiles& f) {
         BankParts p = parts;
         p.frame = test::ByteBuilder().text("not a zstd frame");
         f.glosses_bin = reassemble(p);
       },
       "decompressing glosses.bin\n\nCaused by:\n    zstd: Unknown frame descriptor"},
      {"plain size one too large",
       [&](DataFiles& f) {
         BankParts p = parts;
         // One too large still decompresses, and only the comparison afterwards fails. One too
         // small, in the next case, is refused by zstd itself for lack of room.
         ++p.plain_size;
         f.glosses_bin = reassemble(p);
       },
       "plain size mismatch: expected " + std::to_string(parts.plain_size + 1) + ", got " + plain},
      {"plain size one too small",
       [&](DataFiles& f) {
         BankParts p = parts;
         --p.plain_size;
         f.glosses_bin = reassemble(p);
       },
       "decompressing glosses.bin\n\nCaused by:\n    zstd: Destination buffer is too small"},
      {"inflection map is not a map", [](DataFiles& f) { f.inflections_fst.resize(35); },
       "invalid inflections.fst: FST error"},
      {"multi magic", [](DataFiles& f) { f.inflections_multi[0] = 'W'; },
       "parsing inflections-multi.bin\n\nCaused by:\n    bad multi magic"},
      {"multi file of eight bytes", [](DataFiles& f) { f.inflections_multi.resize(8); },
       "parsing inflections-multi.bin\n\nCaused by:\n    truncated multi header"},
      {"multi entry cut short", [](DataFiles& f) { f.inflections_multi.pop_back(); },
       "parsing inflections-multi.bin\n\nCaused by:\n    truncated multi entry body"},
  };
  // Shows that the undamaged files load, so a failure below comes from the damage alone.
  const Result<LoadedDictionary> loaded_good = load_dictionary(test::borrowed(good));
  ASSERT_TRUE(loaded_good.has_value()) << loaded_good.error().report();
  for (const LoadFailure& c : cases) {
    // A fresh copy for each case keeps the damage from adding up.
    DataFiles files = good;
    c.damage(files);
    const Result<LoadedDictionary> loaded = load_dictionary(test::borrowed(files));
    ASSERT_FALSE(loaded.has_value()) << c.what;
    EXPECT_EQ(loaded.error().report(), c.report) << c.what;
  }
}

TEST(DictionaryLoading, NonUtf8HeadwordFailsOnlyTheBaseWordList) {
  FixtureDescription d = sample_dictionary();
  d.headwords.push_back({"caf\xE9 noir", {{"noun", {"black coffee"}}}});
  // The report tells which key was met first. Here E9 ends the key, which makes the sequence
  // incomplete; in "caf\xE9 noir" a space follows it, which would be reported as an invalid
  // sequence of 1 byte.
  d.headwords.push_back({"caf\xE9", {{"noun", {"coffee"}}}});  // the first key in order
  const DataFiles files = test::build_fixture_files(d).value();

  Result<Glosses> glosses = Glosses::load(files.glosses_fst, files.glosses_bin);
  ASSERT_TRUE(glosses.has_value()) << glosses.error().report();
  const Result<Morphology> morph =
      Morphology::load(files.inflections_fst, files.inflections_multi, glosses->headword_map);
  ASSERT_FALSE(morph.has_value());
  EXPECT_EQ(morph.error().report(),
            "non-utf8 word in glosses.fst\n\nCaused by:\n"
            "    incomplete utf-8 byte sequence from index 3");
}

// The base word list is made in parts side by side; the word reported is
// still the first bad one in key order, wherever the parts find theirs.
TEST(DictionaryLoading, TheFirstNonUtf8HeadwordInKeyOrderIsReported) {
  struct Case {
    std::vector<std::string> bad_words;
    const char* cause;
  };
  // Within each case the bad words would give different causes, so the text identifies the word.
  // In the third, C3 sorts before E0, so the word listed second is reported; "\xE0\xA0" would have
  // been an incomplete sequence.
  const Case cases[] = {
      {{"b\xFF", "zz\xC3"}, "invalid utf-8 sequence of 1 bytes from index 1"},
      {{"zz\xC3", "a\xFF"}, "invalid utf-8 sequence of 1 bytes from index 1"},
      {{"\xE0\xA0", "\xC3\x28"}, "invalid utf-8 sequence of 1 bytes from index 0"},
      {{"talo\xE9", "tulla\xFF", "voi\xC3"}, "incomplete utf-8 byte sequence from index 4"},
  };
  for (const Case& c : cases) {
    FixtureDescription d = sample_dictionary();
    for (const std::string& word : c.bad_words) d.headwords.push_back({word, {{"noun", {"x"}}}});
    const DataFiles files = test::build_fixture_files(d).value();
    Result<Glosses> glosses = Glosses::load(files.glosses_fst, files.glosses_bin);
    ASSERT_TRUE(glosses.has_value()) << glosses.error().report();
    const Result<Morphology> morph =
        Morphology::load(files.inflections_fst, files.inflections_multi, glosses->headword_map);
    ASSERT_FALSE(morph.has_value()) << c.cause;
    EXPECT_EQ(morph.error().report(),
              std::string("non-utf8 word in glosses.fst\n\nCaused by:\n    ") + c.cause);
  }
}

// Over a damaged headword map the base word list holds the keys a stream
// gives, up to where the stream ends, or fails on the first that is not UTF-8.
TEST(DictionaryLoading, DamagedHeadwordMapsGiveTheStreamsKeys) {
  const DataFiles files = test::build_fixture_files(sample_dictionary()).value();
  // Bounds the work, since a flipped bit may make the map yield far more keys than the sample's
  // 30. Maps that reach the limit are skipped, not compared.
  constexpr size_t LIMIT = 5000;
  for (size_t at = 0; at < files.glosses_fst.size(); ++at) {
    for (unsigned bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> bytes = files.glosses_fst;
      bytes[at] ^= static_cast<uint8_t>(1u << bit);
      const auto map = open_transducer_map(bytes);
      // A flip that is already refused on opening leaves no keys to compare.
      if (!map) continue;
      std::vector<std::string> keys;
      bool all_utf8 = true;
      KeyStream stream = key_stream_new(*map, {}, {});
      while (const std::optional<StreamItem> item = key_stream_next_item(stream)) {
        if (keys.size() == LIMIT) break;
        keys.emplace_back(text_view(item->key));
        // The bad key has been stored by now, but that does no harm: the lists are compared only
        // when all keys are UTF-8.
        if (!is_utf8(item->key)) {
          all_utf8 = false;
          break;
        }
      }
      if (keys.size() == LIMIT) continue;
      const Result<Morphology> morph =
          Morphology::load(files.inflections_fst, files.inflections_multi, *map);
      // Checks both directions: loading must fail when the stream meets a key that is not UTF-8,
      // and must succeed when it meets none.
      ASSERT_EQ(morph.has_value(), all_utf8) << at << " " << bit;
      if (all_utf8) {
        ASSERT_EQ(morph->words, keys) << at << " " << bit;
      }
    }
  }
}

// The sample has 30 headwords, so none of the ids used here names a word, yet loading succeeds. A
// successful load therefore says nothing about the range of ids, and code that turns an id into a
// word cannot take it for granted.
TEST(DictionaryLoading, BaseIdsAreNotCheckedAtLoad) {
  FixtureDescription d = sample_dictionary();
  d.forms.push_back({"outside", {}, 1000000});
  const DataFiles files = test::build_fixture_files(d).value();
  // Only the multi file is replaced, and as a whole. The inflection map keeps the values written
  // for the sample's own entries.
  DataFiles forged = files;
  // One more multi entry naming ids no headword has.
  forged.inflections_multi =
      test::ByteBuilder().text("VRTM").u8(1).u32(1).u8(2).u32(500000).u32(0xFFFFFFFF);
  EXPECT_TRUE(load_dictionary(test::borrowed(forged)).has_value());
}

// A dictionary without words still consists of well-formed files, unlike the truncated ones above,
// and gives empty tables rather than an error.
TEST(DictionaryLoading, EmptyDictionaryLoads) {
  Result<test::OwnedDictionary> dict = test::load_fixture_dictionary({});
  ASSERT_TRUE(dict.has_value()) << dict.error().report();
  EXPECT_TRUE(dict->glosses.records.empty());
  EXPECT_TRUE(dict->morph.words.empty());
  EXPECT_TRUE(dict->morph.multi_offsets.empty());
  EXPECT_EQ(dict->morph.inflection_map.key_count, 0u);
}

}  // namespace
}  // namespace vortelo

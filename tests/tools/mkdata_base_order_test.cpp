/*
 * Checks that lists of base words keep a meaningful order, first in the multi-file writer alone,
 * then along the path from lexicon to lookup. The second test writes glosses and inflections into
 * one DataFiles, loads both and asks for the base words of shared forms. Base ids tie its inputs
 * together: forms and meaning counts are both given in the lexicon's key order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/glosses.h"
#include "dict/morphology.h"
#include "format/multi_file.h"
#include "tools/mkdata/data_files.h"
#include "tools/mkdata/pos_names.h"
#include "tools/writers/multi_file_writer.h"

namespace vortelo::mkdata {
namespace {

TEST(RankedMultiFile, KeepsTheOrderGivenAndSharesEqualLists) {
  const std::vector<std::vector<uint32_t>> lists = {{5, 1}, {1, 5}, {5, 1}, {9, 0, 7}};
  MultiFileWriter writer(MultiFileWriter::IdOrder::Ranked);
  std::vector<uint32_t> indexes;
  for (const auto& ids : lists) {
    auto index = writer.add(ids);
    ASSERT_TRUE(index) << index.error().report();
    indexes.push_back(*index);
  }
  // The third list equals the first and gets its index 0 back; {1, 5} holds the same ids in
  // another order and is an entry of its own. Four lists thus make three entries.
  EXPECT_EQ(indexes, (std::vector<uint32_t>{0, 1, 0, 2}));
  EXPECT_EQ(writer.entry_count(), 3u);
  const std::vector<uint8_t> bytes = writer.finish();
  auto multi = parse_multi_file(bytes);
  ASSERT_TRUE(multi) << multi.error().report();
  for (size_t i = 0; i < lists.size(); ++i) {
    auto ids = multi_entry_ids(multi->body, multi->entry_offsets, indexes[i]);
    ASSERT_TRUE(ids) << ids.error().report();
    EXPECT_EQ(*ids, lists[i]);
  }

  // finish() can be called again, which gives a snapshot to hold against the bytes after the
  // refused lists.
  const std::vector<uint8_t> before = writer.finish();
  // The ids 0 to 255 are all different, so the length is the only ground for refusing this list.
  std::vector<uint32_t> too_long(256);
  for (uint32_t i = 0; i < too_long.size(); ++i) too_long[i] = i;
  // The two 3s are not neighbours, so comparing each id with the one before it would miss the
  // repeat.
  EXPECT_EQ(writer.add(std::vector<uint32_t>{3, 8, 3}).error().report(), "base id repeated");
  EXPECT_EQ(writer.add(too_long).error().report(), "256 base ids; an entry holds at most 255");
  EXPECT_EQ(writer.finish(), before);
}

// The number of meanings is what ranks the base words below; their texts play no part in it.
LexiconEntry entry_with(size_t meanings) {
  LexiconSense sense{*pos_index("verb"), {}, true};
  for (size_t i = 0; i < meanings; ++i) sense.meanings.push_back("meaning " + std::to_string(i));
  return {{sense}};
}

// "Näytä" is a form of näkyä and näyttää, "vastaa" of vasta and vastata:
// the richer entry is the likelier reading and comes first, whatever the
// key order. "Seuraavassa" is seuraava's own form but seurata's only through
// its participle: the own form wins, however rich the verb.
TEST(WriteInflections, ASharedFormListsTheLikelierBaseWordFirst) {
  Lexicon lexicon{
      {"näkyä", entry_with(3)},    {"näyttää", entry_with(26)}, {"vasta", entry_with(7)},
      {"vastata", entry_with(29)}, {"muu", entry_with(7)},      {"muuttaa", entry_with(7)},
      {"seurata", entry_with(30)}, {"seuraava", entry_with(2)},
  };
  // The flags run parallel to the forms, one each. Left empty, as for most words here, they mark
  // no form as coming through a participle.
  auto forms_of = [](std::vector<std::string> forms, std::vector<bool> through_participle = {}) {
    PackedForms packed = PackedForms::pack(forms);
    packed.through_participle = std::move(through_participle);
    return packed;
  };
  // By base id: muu, muuttaa, näkyä, näyttää, seuraava, seurata, vasta,
  // vastata.
  std::vector<PackedForms> forms{
      forms_of({"muut", "muuta"}),
      forms_of({"muuta"}),
      forms_of({"näytä"}),
      forms_of({"näytä"}),
      forms_of({"seuraavassa", "seuraavat"}, {false, false}),
      forms_of({"seuraavassa", "seuraavat"}, {true, false}),
      forms_of({"vastaa"}),
      forms_of({"vastaa"}),
  };
  // Iterating the lexicon gives the counts by base id: 7, 7, 3, 26, 2, 30, 7, 29. They must line
  // up with the forms above, or a form would be ranked by another word's richness.
  std::vector<uint32_t> meanings;
  for (const auto& item : lexicon) meanings.push_back(meaning_count(item.second));
  DataFiles files;
  DataCounts counts;
  ASSERT_TRUE(write_glosses(lexicon, 3, files, counts));
  auto written = write_inflections(forms, meanings, files, counts);
  ASSERT_TRUE(written) << written.error().report();

  // The glosses load first because the morphology is given their headword map.
  auto glosses = Glosses::load(files.glosses_fst, files.glosses_bin);
  ASSERT_TRUE(glosses) << glosses.error().report();
  auto morph =
      Morphology::load(files.inflections_fst, files.inflections_multi, glosses->headword_map);
  ASSERT_TRUE(morph) << morph.error().report();
  // "näytä" puts 26 meanings before 3, "vastaa" 29 before 7. For "seuraavassa" the participle flag
  // outweighs 30 against 2; "seuraavat" is flagged for neither word, so there the 30 of "seurata"
  // win.
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"näytä", {"näyttää", "näkyä"}},
      {"vastaa", {"vastata", "vasta"}},
      {"muuta", {"muu", "muuttaa"}},  // equals keep key order
      {"muut", {"muu"}},
      {"seuraavassa", {"seuraava", "seurata"}},
      {"seuraavat", {"seurata", "seuraava"}},  // "they follow"
  };
  for (const auto& [form, bases] : cases) EXPECT_EQ(morph->base_words(form), bases) << form;

  // Two counts for eight base words: the lengths must agree, or the call fails.
  EXPECT_FALSE(write_inflections(forms, std::vector<uint32_t>{1, 2}, files, counts));
}

}  // namespace
}  // namespace vortelo::mkdata

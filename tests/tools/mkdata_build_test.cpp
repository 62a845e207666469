#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dict/load_dictionary.h"
#include "tests/support/owned_dictionary.h"
#include "tools/mkdata/build.h"

namespace vortelo::mkdata {
namespace {

bool sources_installed(const BuildOptions& options) {
  return std::filesystem::exists(options.dictd_dir / "freedict-fin-eng.index") &&
         std::filesystem::exists(options.dictd_dir / "freedict-eng-fin.index") &&
         std::filesystem::exists(options.morphology);
}

// The builder on the headwords that begin with "talon": the slice loads
// through the program's loaders, and another run, on another number of
// threads, gives the same bytes.
TEST(BuildData, SliceLoadsAndRebuildsToTheSameBytes) {
  BuildOptions options;
  options.only_prefix = "talon";
  options.zstd_level = 3;
  if (!sources_installed(options)) GTEST_SKIP() << "dictionary packages not installed";

  options.threads = 2;
  BuildReport report;
  auto files = build_data(options, report);
  ASSERT_TRUE(files) << files.error().report();
  options.threads = 5;
  BuildReport again_report;
  auto again = build_data(options, again_report);
  ASSERT_TRUE(again) << again.error().report();
  EXPECT_EQ(files->glosses_fst, again->glosses_fst);
  EXPECT_EQ(files->glosses_bin, again->glosses_bin);
  EXPECT_EQ(files->inflections_fst, again->inflections_fst);
  EXPECT_EQ(files->inflections_multi, again->inflections_multi);

  auto loaded = load_dictionary(test::borrowed(*files));
  ASSERT_TRUE(loaded) << loaded.error().report();
  const Glosses* glosses = &loaded->glosses;
  const Morphology* morph = &loaded->morph;

  EXPECT_EQ(glosses->headword_map.key_count, report.counts.headwords);
  EXPECT_EQ(morph->words.size(), report.counts.headwords);
  EXPECT_EQ(morph->inflection_map.key_count, report.counts.forms);
  EXPECT_GT(report.counts.headwords, 5u);
  for (const auto& word : morph->words) EXPECT_TRUE(word.starts_with("talon")) << word;

  auto entry = glosses->lookup("talonpoika");
  ASSERT_TRUE(entry);
  ASSERT_FALSE(entry->senses.empty());
  EXPECT_EQ(entry->senses[0].pos, "noun");
  EXPECT_TRUE(entry->senses[0].meanings.at(0).starts_with("peasant"))
      << entry->senses[0].meanings[0];
  EXPECT_FALSE(glosses->lookup("talo"));

  const std::pair<std::string_view, std::string_view> forms[] = {
      {"talonpojalle", "talonpoika"}, {"talonpoikien", "talonpoika"}, {"talonmiehen", "talonmies"}};
  for (auto [form, base] : forms)
    EXPECT_EQ(morph->base_words(form), std::vector<std::string_view>{base}) << form;
  EXPECT_TRUE(morph->base_words("talonpoika").empty());  // a headword is not its own form
  EXPECT_TRUE(morph->base_words("talossa").empty());     // outside the slice
}

}  // namespace
}  // namespace vortelo::mkdata

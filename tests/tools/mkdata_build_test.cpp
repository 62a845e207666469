#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/glosses.h"
#include "core/morphology.h"
#include "tools/mkdata/build.h"

namespace vortelo::mkdata {
namespace {

bool sources_installed(const BuildOptions& options) {
  return std::filesystem::exists(options.dictd_dir / "freedict-fin-eng.index") &&
         std::filesystem::exists(options.dictd_dir / "freedict-eng-fin.index") &&
         std::filesystem::exists(options.morphology);
}

// The builder on the headwords that begin with "talo": the slice loads
// through the program's loaders, and another run, on another number of
// threads, gives the same bytes.
TEST(BuildData, SliceLoadsAndRebuildsToTheSameBytes) {
  BuildOptions options;
  options.only_prefix = "talo";
  options.zstd_level = 3;
  if (!sources_installed(options)) GTEST_SKIP() << "dictionary packages not installed";

  options.threads = 1;
  BuildReport report;
  auto files = build_data(options, report);
  ASSERT_TRUE(files) << files.error().report();
  options.threads = 3;
  BuildReport again_report;
  auto again = build_data(options, again_report);
  ASSERT_TRUE(again) << again.error().report();
  EXPECT_EQ(files->glosses_fst, again->glosses_fst);
  EXPECT_EQ(files->glosses_bin, again->glosses_bin);
  EXPECT_EQ(files->inflections_fst, again->inflections_fst);
  EXPECT_EQ(files->inflections_multi, again->inflections_multi);

  auto glosses = Glosses::load(files->glosses_fst, files->glosses_bin);
  ASSERT_TRUE(glosses) << glosses.error().report();
  auto morph =
      Morphology::load(files->inflections_fst, files->inflections_multi, glosses->headword_map);
  ASSERT_TRUE(morph) << morph.error().report();

  EXPECT_EQ(glosses->headword_map.key_count, report.counts.headwords);
  EXPECT_EQ(morph->words.size(), report.counts.headwords);
  EXPECT_EQ(morph->inflection_map.key_count, report.counts.forms);
  EXPECT_GT(report.counts.headwords, 20u);
  for (const auto& word : morph->words) EXPECT_TRUE(word.starts_with("talo")) << word;

  auto talo = glosses->lookup("talo");
  ASSERT_TRUE(talo);
  ASSERT_FALSE(talo->senses.empty());
  EXPECT_EQ(talo->senses[0].pos, "noun");
  EXPECT_TRUE(talo->senses[0].meanings.at(0).starts_with("house")) << talo->senses[0].meanings[0];

  const std::pair<std::string_view, std::string_view> forms[] = {
      {"talossa", "talo"}, {"taloissamme", "talo"}, {"talonpojalle", "talonpoika"}};
  for (auto [form, base] : forms)
    EXPECT_EQ(morph->base_words(form), std::vector<std::string_view>{base}) << form;
  EXPECT_TRUE(morph->base_words("talo").empty());  // a headword is not its own form
}

}  // namespace
}  // namespace vortelo::mkdata

#include "tools/mkdata/build.h"

#include <fstream>

#include "tools/mkdata/dictd.h"
#include "tools/mkdata/lexicon.h"
#include "tools/mkdata/source_article.h"
#include "tools/mkdata/voikko_analyzer.h"
#include "tools/mkdata/word_classes.h"
#include "tools/writers/write_file.h"

namespace vortelo::mkdata {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

Result<std::vector<SourceArticle>> read_articles(const std::filesystem::path& dir,
                                                 std::string_view name) {
  auto texts = read_dictd(dir, name);
  if (!texts) return std::unexpected(texts.error());
  std::vector<SourceArticle> articles;
  articles.reserve(texts->size());
  for (const auto& text : *texts) {
    auto article = parse_source_article(text);
    // An article without a headword carries nothing to merge.
    if (article) articles.push_back(std::move(*article));
  }
  return articles;
}

}  // namespace

Result<DataFiles> build_data(const BuildOptions& options, BuildReport& report) {
  auto start = Clock::now();
  auto fin_eng = read_articles(options.dictd_dir, "freedict-fin-eng");
  if (!fin_eng) return std::unexpected(fin_eng.error());
  auto eng_fin = read_articles(options.dictd_dir, "freedict-eng-fin");
  if (!eng_fin) return std::unexpected(eng_fin.error());
  auto voikko = VoikkoAnalyzer::open(options.voikko_dir);
  if (!voikko) return std::unexpected(voikko.error());
  WordClasses classes = [&voikko](const std::string& word) {
    return voikko_word_classes(*voikko, word);
  };
  Lexicon lexicon = build_lexicon(*fin_eng, *eng_fin, options.only_prefix, classes);
  auto vfst = load_vfst(options.morphology);
  if (!vfst) return std::unexpected(vfst.error());
  report.read_seconds = seconds_since(start);

  start = Clock::now();
  std::vector<std::string> headwords;
  headwords.reserve(lexicon.size());
  for (const auto& item : lexicon) headwords.push_back(item.first);
  InflectOptions inflect{options.voikko_dir, options.threads, {}};
  auto forms = inflect_headwords(*vfst, headwords, inflect, report.inflect);
  if (!forms) return std::unexpected(forms.error());
  report.inflect_seconds = seconds_since(start);

  start = Clock::now();
  DataFiles files;
  if (auto done = write_glosses(lexicon, options.zstd_level, files, report.counts); !done)
    return std::unexpected(done.error());
  std::vector<uint32_t> meanings;
  meanings.reserve(lexicon.size());
  for (const auto& item : lexicon) meanings.push_back(meaning_count(item.second));
  if (auto done = write_inflections(*forms, meanings, files, report.counts); !done)
    return std::unexpected(done.error());
  report.write_seconds = seconds_since(start);
  return files;
}

Result<void> save_data_files(const DataFiles& files, const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return fail("cannot create " + dir.string() + ": " + error.message());
  const std::pair<const char*, const std::vector<uint8_t>*> named[] = {
      {"glosses.fst", &files.glosses_fst},
      {"glosses.bin", &files.glosses_bin},
      {"inflections.fst", &files.inflections_fst},
      {"inflections-multi.bin", &files.inflections_multi},
  };
  for (auto [name, bytes] : named)
    if (auto saved = write_file(dir / name, *bytes); !saved) return saved;
  return {};
}

}  // namespace vortelo::mkdata

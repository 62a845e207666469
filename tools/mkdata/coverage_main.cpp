// data_coverage: of the words of a Finnish text whose libvoikko base form is
// a headword, how many reach that headword through the program's own
// lookups: the word's phrase key (trimmed, lowercased) is the headword, or
// the inflection map names the headword for it.
//
//   data_coverage DATA_DIR [TEXT_FILE...]
//
// Without text files the Finnish definitions of the installed FreeDict
// Finnish–English dictionary are the text. Prints the figures and the most
// frequent words that miss.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dict/load_dictionary.h"
#include "dict/phrase_key.h"
#include "text/tokenize.h"
#include "tools/mkdata/dictd.h"
#include "tools/mkdata/source_article.h"
#include "tools/mkdata/voikko_analyzer.h"
#include "tools/writers/read_data_files.h"
#include "transducer/lookup.h"

namespace {

using namespace vortelo;
using namespace vortelo::mkdata;

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

std::vector<std::string> definition_texts() {
  std::vector<std::string> texts;
  auto articles = read_dictd("/usr/share/dictd", "freedict-fin-eng");
  if (!articles) return texts;
  for (const auto& article_text : *articles) {
    auto article = parse_source_article(article_text);
    if (!article) continue;
    for (const auto& sense : article->senses)
      for (const auto& definition : sense.definitions) texts.push_back(definition);
  }
  return texts;
}

struct Tally {
  size_t words = 0;
  size_t eligible = 0;
  size_t reached = 0;
  std::map<std::string, size_t> misses;
};

bool reaches(const Glosses& glosses, const Morphology& morph, const std::string& key,
             const std::string& base) {
  if (key == base) return vortelo::map_get(glosses.headword_map, base).has_value();
  for (std::string_view b : morph.base_words(key))
    if (b == base) return true;
  return false;
}

void count_text(std::string_view text, const Glosses& glosses, const Morphology& morph,
                const VoikkoAnalyzer& voikko, Tally& tally) {
  for (const Token& token : tokenize(text)) {
    std::string_view word = token.text;
    std::string key = phrase_key(std::span<const std::string_view>(&word, 1));
    if (key.size() < 2) continue;
    ++tally.words;
    // The analyser sees the word without the punctuation the key drops.
    size_t lead = leading_trim_length(word);
    size_t trail = word.size() > lead ? trailing_trim_length(word.substr(lead)) : 0;
    std::string bare(word.substr(lead, word.size() - lead - trail));
    std::vector<std::string> bases;
    for (const Analysis& a : voikko.analyse(bare))
      if (vortelo::map_get(glosses.headword_map, a.baseform) &&
          std::find(bases.begin(), bases.end(), a.baseform) == bases.end())
        bases.push_back(a.baseform);
    if (bases.empty()) continue;
    ++tally.eligible;
    bool hit = false;
    for (const auto& base : bases) hit = hit || reaches(glosses, morph, key, base);
    if (hit)
      ++tally.reached;
    else
      ++tally.misses[key + " (" + bases.front() + ")"];
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: data_coverage DATA_DIR [TEXT_FILE...]\n");
    return 2;
  }
  auto files = read_data_files(argv[1]);
  if (!files) {
    std::fprintf(stderr, "Error: %s\n", files.error().report().c_str());
    return 1;
  }
  auto dictionary = load_dictionary(
      {files->glosses_fst, files->glosses_bin, files->inflections_fst, files->inflections_multi});
  if (!dictionary) {
    std::fprintf(stderr, "Error: %s\n", dictionary.error().report().c_str());
    return 1;
  }
  const Glosses& glosses = dictionary->glosses;
  const Morphology& morph = dictionary->morph;
  auto voikko = VoikkoAnalyzer::open(std::nullopt);
  if (!voikko) {
    std::fprintf(stderr, "Error: %s\n", voikko.error().report().c_str());
    return 1;
  }
  std::vector<std::string> texts;
  for (int i = 2; i < argc; ++i) texts.push_back(read_text(argv[i]));
  if (texts.empty()) texts = definition_texts();

  Tally tally;
  for (const auto& text : texts) count_text(text, glosses, morph, *voikko, tally);
  std::printf("words %zu, with a headword as base %zu, reached %zu: %.2f%%\n", tally.words,
              tally.eligible, tally.reached,
              tally.eligible
                  ? 100.0 * static_cast<double>(tally.reached) / static_cast<double>(tally.eligible)
                  : 0.0);
  std::vector<std::pair<size_t, std::string>> misses;
  for (const auto& [word, n] : tally.misses) misses.emplace_back(n, word);
  std::sort(misses.begin(), misses.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::printf("most frequent misses:\n");
  for (size_t i = 0; i < misses.size() && i < 40; ++i)
    std::printf("  %6zu  %s\n", misses[i].first, misses[i].second.c_str());
  return 0;
}

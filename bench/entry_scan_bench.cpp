// The parts of one keystroke's work for a few words whose entries are the
// heaviest to show: both prefix searches and the rows, the entry lookup, the
// expansions and the links each on their own, and both together as the
// entry pane asks for them. Prints the median of each part per word, so a
// change to one part shows apart from the others, and the sum of the parts
// one keystroke does (search, lookup and both together).
//
//   entry_scan_bench [data-dir] [word...]
//
// The data dir holds the four data files (default: data/ of the source tree).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/source_dir.h"
#include "dict/dictionary.h"
#include "dict/expand.h"
#include "dict/glosses.h"
#include "dict/inflection_rows.h"
#include "dict/morphology.h"
#include "tests/support/owned_dictionary.h"
#include "tools/writers/read_data_files.h"

namespace {

using namespace vortelo;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::size_t LIMIT = 100;
constexpr int ROUNDS = 101;

enum Part : uint8_t { SEARCH, LOOKUP, EXPAND, LINKS, PHRASES, PARTS };
constexpr const char* PART_NAMES[PARTS] = {"search", "lookup", "expand", "links", "phrases"};

using bench::source_dir;

double micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// One round of the word's keystroke work, each part's time added to `times`.
std::size_t measure(const Dictionary& dict, const std::string& word,
                    std::vector<double> (&times)[PARTS]) {
  std::size_t sink = 0;
  const auto t0 = Clock::now();
  sink += dict.glosses.prefix_search(word, LIMIT).size();
  InflectionRowCursor cursor = inflection_rows(dict.morph.prefix_search(word, LIMIT));
  for (std::size_t n = 0; n < LIMIT && inflection_rows_next(cursor); ++n) ++sink;
  const auto t1 = Clock::now();
  const std::optional<Entry> entry = dict.glosses.lookup(word);
  const auto t2 = Clock::now();
  if (entry) {
    sink += expand_entry(word, *entry, dict).size();
    const auto t3 = Clock::now();
    sink += entry_links(word, *entry, dict).size();
    const auto t4 = Clock::now();
    sink += entry_phrases(word, *entry, dict).links.size();
    times[EXPAND].push_back(micros(t2, t3));
    times[LINKS].push_back(micros(t3, t4));
    times[PHRASES].push_back(micros(t4, Clock::now()));
  }
  times[SEARCH].push_back(micros(t0, t1));
  times[LOOKUP].push_back(micros(t1, t2));
  return sink;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path data_dir = argc > 1 ? fs::path(argv[1]) : source_dir() / "data";
  std::vector<std::string> words(argv + std::min(argc, 2), argv + argc);
  if (words.empty()) words = {"pitää", "laskea", "saada", "maali", "olla", "talo"};
  Result<DataFiles> files = read_data_files(data_dir);
  if (!files) {
    std::fprintf(stderr, "%s\n", files.error().report().c_str());
    return 1;
  }
  Result<test::OwnedDictionary> loaded = test::load_owned_dictionary(std::move(*files));
  if (!loaded) {
    std::fprintf(stderr, "%s\n", loaded.error().report().c_str());
    return 1;
  }
  const Dictionary dict = loaded->view();
  std::size_t sink = 0;
  for (const std::string& word : words) {
    std::vector<double> times[PARTS];
    for (int round = 0; round < ROUNDS; ++round) sink += measure(dict, word, times);
    std::printf("%-10s", word.c_str());
    double total = 0;
    for (int p = 0; p < PARTS; ++p) {
      const double m = median(times[p]);
      if (p == SEARCH || p == LOOKUP || p == PHRASES) total += m;
      std::printf("  %s %7.1f us", PART_NAMES[p], m);
    }
    std::printf("  (sum %.1f us)\n", total);
  }
  return sink == 0 ? 1 : 0;
}

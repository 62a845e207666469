// One keystroke's work in the dictionary engine, as the application does it
// after a typed character: both prefix searches with a limit of 100, the
// flattening into at most 100 rows, then the lookup of the entry to show and
// the phrase scan of its meanings (expansions and links). The queries are
// every prefix of a few hundred common Finnish words. Prints the median and
// 99th percentile per keystroke and the slowest query.
//
//   keystroke_bench [data-dir]
//
// The data dir holds glosses.fst, glosses.bin, inflections.fst and
// inflections-multi.bin (default: data/ of the source tree). Without them a
// synthetic dictionary of the shipped data's shape is built instead.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/source_dir.h"
#include "bench/synthetic_dictionary.h"
#include "dict/dictionary.h"
#include "dict/expand.h"
#include "dict/glosses.h"
#include "dict/inflection_rows.h"
#include "dict/morphology.h"
#include "tests/support/owned_dictionary.h"
#include "text/utf8.h"
#include "tools/writers/read_data_files.h"

namespace {

using namespace vortelo;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::size_t LIMIT = 100;
constexpr int ROUNDS = 5;

using bench::source_dir;

std::vector<std::string> common_words() {
  std::ifstream in(source_dir() / "bench" / "common_finnish_words.txt");
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') words.push_back(line);
  }
  return words;
}

// Every prefix of every word, by characters, in typing order.
std::vector<std::string> keystrokes(const std::vector<std::string>& words) {
  std::vector<std::string> queries;
  for (const std::string& w : words) {
    for (std::size_t pos = 0; pos < w.size();) {
      pos += decode_char_at(w, pos).length;
      queries.push_back(w.substr(0, pos));
    }
  }
  return queries;
}

// What one keystroke found, to report the slowest.
struct Outcome {
  std::size_t matches = 0;
  std::size_t rows = 0;
  std::string shown;
  std::size_t meanings = 0;
  std::size_t expansions = 0;
  std::size_t links = 0;
};

std::size_t count_expansions(const std::vector<std::vector<Expansion>>& lists) {
  std::size_t n = 0;
  for (const auto& list : lists) {
    for (const Expansion& e : list) n += 1 + count_expansions(e.children);
  }
  return n;
}

// The word the entry pane shows: the first match, else the first base word
// of the query that has an entry, else its first base word.
std::optional<std::string> word_to_show(const Dictionary& dict, const std::string& query,
                                        const std::vector<Match>& matches) {
  if (!matches.empty()) return matches[0].word;
  const std::vector<std::string_view> bases = dict.morph.base_words(query);
  for (std::string_view b : bases) {
    if (dict.glosses.lookup(b)) return std::string(b);
  }
  if (!bases.empty()) return std::string(bases[0]);
  return std::nullopt;
}

Outcome keystroke(const Dictionary& dict, const std::string& query) {
  Outcome out;
  const std::vector<Match> matches = dict.glosses.prefix_search(query, LIMIT);
  InflectionRowCursor cursor = inflection_rows(dict.morph.prefix_search(query, LIMIT));
  std::vector<InflectionRow> rows;
  while (rows.size() < LIMIT) {
    std::optional<InflectionRow> row = inflection_rows_next(cursor);
    if (!row) break;
    rows.push_back(std::move(*row));
  }
  out.matches = matches.size();
  out.rows = rows.size();
  const std::optional<std::string> word = word_to_show(dict, query, matches);
  if (!word) return out;
  out.shown = *word;
  const std::optional<Entry> entry = dict.glosses.lookup(*word);
  if (!entry) return out;
  const EntryPhrases phrases = entry_phrases(*word, *entry, dict);
  out.meanings = phrases.expansions.size();
  out.expansions = count_expansions(phrases.expansions);
  for (const auto& l : phrases.links) out.links += l.size();
  return out;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[k];
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path data_dir = argc > 1 ? fs::path(argv[1]) : source_dir() / "data";
  const std::vector<std::string> words = common_words();
  if (words.empty()) {
    std::fprintf(stderr, "no word list under %s\n", source_dir().c_str());
    return 1;
  }
  Result<DataFiles> files = read_data_files(data_dir);
  if (files) {
    std::printf("data: %s\n", data_dir.c_str());
  } else {
    const auto t0 = Clock::now();
    Result<bench::SyntheticFiles> made = bench::make_synthetic_dictionary(words, 242109, 12);
    if (!made) {
      std::fprintf(stderr, "synthetic dictionary: %s\n", made.error().report().c_str());
      return 1;
    }
    std::printf("data: synthetic (%s has no data), %llu headwords, %llu forms, built in %.1f s\n",
                data_dir.c_str(), static_cast<unsigned long long>(made->headword_count),
                static_cast<unsigned long long>(made->form_count),
                std::chrono::duration<double>(Clock::now() - t0).count());
    files = std::move(made->files);
  }
  Result<test::OwnedDictionary> loaded = test::load_owned_dictionary(std::move(*files));
  if (!loaded) {
    std::fprintf(stderr, "%s\n", loaded.error().report().c_str());
    return 1;
  }
  const Dictionary dict = loaded->view();
  std::printf("maps: %llu headwords, %llu forms\n",
              static_cast<unsigned long long>(dict.glosses.headword_map.key_count),
              static_cast<unsigned long long>(dict.morph.inflection_map.key_count));

  const std::vector<std::string> queries = keystrokes(words);
  std::vector<double> samples;
  std::vector<std::vector<double>> per_query(queries.size());
  std::size_t sink = 0;
  for (int round = 0; round <= ROUNDS; ++round) {  // round 0 warms up
    for (std::size_t q = 0; q < queries.size(); ++q) {
      const auto t0 = Clock::now();
      const Outcome o = keystroke(dict, queries[q]);
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      sink += o.matches + o.links;
      if (round == 0) continue;
      samples.push_back(us);
      per_query[q].push_back(us);
    }
  }
  std::size_t slowest = 0;
  std::vector<double> medians;
  for (std::size_t q = 0; q < queries.size(); ++q) {
    medians.push_back(percentile(per_query[q], 0.5));
    if (medians[q] > medians[slowest]) slowest = q;
  }
  const Outcome o = keystroke(dict, queries[slowest]);
  std::printf("keystrokes: %zu queries from %zu words, %d rounds\n", queries.size(), words.size(),
              ROUNDS);
  std::printf("per keystroke: median %.1f us, p99 %.1f us, max %.1f us\n", percentile(samples, 0.5),
              percentile(samples, 0.99), percentile(samples, 1.0));
  std::printf(
      "slowest query: \"%s\" (median %.1f us): %zu matches, %zu rows, shows \"%s\" with %zu "
      "meanings, %zu expansions, %zu links\n",
      queries[slowest].c_str(), medians[slowest], o.matches, o.rows, o.shown.c_str(), o.meanings,
      o.expansions, o.links);
  return sink == 0 ? 1 : 0;
}

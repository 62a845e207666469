// Transducer map against a sorted vector (baseline) and marisa-trie (anchor):
// exact lookup of existing keys and prefix search for the first 100 keys.

#include <benchmark/benchmark.h>
#include <marisa.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tools/writers/map_writer.h"
#include "transducer/transducer.h"

namespace {

using vortelo::byte_view;

constexpr size_t STEMS = 100'000;
constexpr size_t RESULT_LIMIT = 100;

// Finnish-looking inflected forms: stems of two to four syllables, each with
// a set of case and number endings, valued by stem number (like base ids).
std::vector<std::pair<std::string, uint64_t>> make_forms() {
  const std::vector<std::string> onsets = {"",  "k", "t", "p",  "s",  "h",  "l",  "m", "n",
                                           "r", "v", "j", "kk", "tt", "pp", "ss", "ll"};
  const std::vector<std::string> vowels = {"a",        "e",        "i",  "o",  "u",  "y",
                                           "\xC3\xA4", "\xC3\xB6", "aa", "ee", "ii", "uo",
                                           "ie",       "ai",       "ei", "ou"};
  const std::vector<std::string> endings = {
      "",     "a",    "n",   "ssa",  "sta",   "an",   "lla",  "lta", "lle",  "ksi",
      "na",   "tta",  "t",   "jen",  "ja",    "issa", "ista", "iin", "illa", "ilta",
      "ille", "iksi", "ina", "itta", "ineen", "kin",  "ko",   "han", "ni",   "si"};
  std::mt19937_64 rng(42);
  std::vector<std::string> stems;
  stems.reserve(STEMS);
  while (stems.size() < STEMS) {
    std::string stem;
    const int syllables = 2 + static_cast<int>(rng() % 3);
    for (int s = 0; s < syllables; ++s) {
      stem += onsets[rng() % onsets.size()];
      stem += vowels[rng() % vowels.size()];
    }
    if (rng() % 3 == 0) stem += onsets[1 + rng() % 10];
    stems.push_back(std::move(stem));
  }
  std::sort(stems.begin(), stems.end());
  stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
  std::vector<std::pair<std::string, uint64_t>> forms;
  for (size_t id = 0; id < stems.size(); ++id) {
    // Each stem takes most endings, as real paradigms mostly do.
    for (const std::string& ending : endings) {
      if (rng() % 5 != 0) forms.emplace_back(stems[id] + ending, id);
    }
  }
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              forms.end());
  return forms;
}

struct BenchData {
  std::vector<std::string> keys;  // sorted: the baseline
  std::vector<uint8_t> map_bytes;
  vortelo::TransducerMap map;
  marisa::Trie trie;
  std::vector<uint32_t> order;  // a random visiting order of the keys
  double build_seconds = 0;
};

const BenchData& data() {
  static const BenchData* built = [] {
    auto* d = new BenchData;
    const auto forms = make_forms();
    const auto start = std::chrono::steady_clock::now();
    vortelo::MapWriter writer;
    for (const auto& [key, value] : forms) {
      if (!writer.insert(key, value)) std::abort();
    }
    d->map_bytes = writer.finish();
    d->build_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    d->map = *vortelo::open_transducer_map(d->map_bytes);
    marisa::Keyset keyset;
    for (const auto& [key, value] : forms) {
      keyset.push_back(key.data(), key.size());
      d->keys.push_back(key);
    }
    d->trie.build(keyset);
    d->order.resize(d->keys.size());
    for (uint32_t i = 0; i < d->order.size(); ++i) d->order[i] = i;
    std::shuffle(d->order.begin(), d->order.end(), std::mt19937(7));
    return d;
  }();
  return *built;
}

// Prefixes of `len` bytes of keys in random order (keys shorter are skipped).
std::vector<std::string> prefixes_of(size_t len) {
  const BenchData& d = data();
  std::vector<std::string> out;
  for (size_t i = 0; i < d.order.size() && out.size() < 50'000; ++i) {
    const std::string& key = d.keys[d.order[i]];
    if (key.size() >= len) out.push_back(key.substr(0, len));
  }
  return out;
}

void BM_MapGet(benchmark::State& state) {
  const BenchData& d = data();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& key = d.keys[d.order[i]];
    benchmark::DoNotOptimize(vortelo::map_get(d.map, key));
    if (++i == d.order.size()) i = 0;
  }
}

void BM_VectorLowerBound(benchmark::State& state) {
  const BenchData& d = data();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& key = d.keys[d.order[i]];
    const auto it = std::lower_bound(d.keys.begin(), d.keys.end(), key);
    benchmark::DoNotOptimize(it != d.keys.end() && *it == key);
    if (++i == d.order.size()) i = 0;
  }
}

void BM_MarisaLookup(benchmark::State& state) {
  const BenchData& d = data();
  marisa::Agent agent;
  size_t i = 0;
  for (auto _ : state) {
    const std::string& key = d.keys[d.order[i]];
    agent.set_query(key.data(), key.size());
    benchmark::DoNotOptimize(d.trie.lookup(agent));
    if (++i == d.order.size()) i = 0;
  }
}

// Each prefix search copies its keys out, as the dictionary's search does.
void BM_MapPrefix100(benchmark::State& state) {
  const BenchData& d = data();
  const std::vector<std::string> prefixes = prefixes_of(static_cast<size_t>(state.range(0)));
  std::vector<std::string> found;
  size_t i = 0, items = 0;
  for (auto _ : state) {
    found.clear();
    vortelo::PrefixStream s = vortelo::prefix_stream_new(d.map, byte_view(prefixes[i]), {}, {});
    while (found.size() < RESULT_LIMIT) {
      const auto item = vortelo::prefix_stream_next_item(s);
      if (!item) break;
      found.emplace_back(vortelo::text_view(item->key));
    }
    items += found.size();
    benchmark::DoNotOptimize(found.data());
    if (++i == prefixes.size()) i = 0;
  }
  state.counters["keys_per_search"] = static_cast<double>(items) / state.iterations();
}

void BM_VectorPrefix100(benchmark::State& state) {
  const BenchData& d = data();
  const std::vector<std::string> prefixes = prefixes_of(static_cast<size_t>(state.range(0)));
  std::vector<std::string> found;
  size_t i = 0, items = 0;
  for (auto _ : state) {
    found.clear();
    const std::string& prefix = prefixes[i];
    for (auto it = std::lower_bound(d.keys.begin(), d.keys.end(), prefix);
         it != d.keys.end() && found.size() < RESULT_LIMIT && it->starts_with(prefix); ++it) {
      found.push_back(*it);
    }
    items += found.size();
    benchmark::DoNotOptimize(found.data());
    if (++i == prefixes.size()) i = 0;
  }
  state.counters["keys_per_search"] = static_cast<double>(items) / state.iterations();
}

void BM_MarisaPredictive100(benchmark::State& state) {
  const BenchData& d = data();
  const std::vector<std::string> prefixes = prefixes_of(static_cast<size_t>(state.range(0)));
  std::vector<std::string> found;
  marisa::Agent agent;
  size_t i = 0, items = 0;
  for (auto _ : state) {
    found.clear();
    agent.set_query(prefixes[i].data(), prefixes[i].size());
    while (found.size() < RESULT_LIMIT && d.trie.predictive_search(agent)) {
      found.emplace_back(agent.key().ptr(), agent.key().length());
    }
    items += found.size();
    benchmark::DoNotOptimize(found.data());
    if (++i == prefixes.size()) i = 0;
  }
  state.counters["keys_per_search"] = static_cast<double>(items) / state.iterations();
}

// Typing a word: the first 100 keys under each of its prefixes in turn, as
// every typed character asks for; reported per typed character.
std::vector<std::string> typed_words() {
  const BenchData& d = data();
  std::vector<std::string> out;
  for (size_t i = 0; i < d.order.size() && out.size() < 20'000; ++i) {
    const std::string& key = d.keys[d.order[i]];
    if (key.size() >= 4) out.push_back(key);
  }
  return out;
}

template <class Search>
void typing(benchmark::State& state, Search search) {
  const std::vector<std::string> words = typed_words();
  std::vector<std::string> found;
  size_t i = 0, chars = 0;
  for (auto _ : state) {
    const std::string& word = words[i];
    for (size_t len = 1; len <= word.size(); ++len) {
      found.clear();
      search(std::string_view(word).substr(0, len), found);
      benchmark::DoNotOptimize(found.data());
    }
    chars += word.size();
    if (++i == words.size()) i = 0;
  }
  state.counters["per_char"] = benchmark::Counter(
      static_cast<double>(chars), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MapTyping(benchmark::State& state) {
  const BenchData& d = data();
  typing(state, [&d](std::string_view prefix, std::vector<std::string>& found) {
    vortelo::PrefixStream s = vortelo::prefix_stream_new(d.map, byte_view(prefix), {}, {});
    while (found.size() < RESULT_LIMIT) {
      const auto item = vortelo::prefix_stream_next_item(s);
      if (!item) break;
      found.emplace_back(vortelo::text_view(item->key));
    }
  });
}

void BM_VectorTyping(benchmark::State& state) {
  const BenchData& d = data();
  typing(state, [&d](std::string_view prefix, std::vector<std::string>& found) {
    for (auto it = std::lower_bound(d.keys.begin(), d.keys.end(), prefix);
         it != d.keys.end() && found.size() < RESULT_LIMIT && it->starts_with(prefix); ++it) {
      found.push_back(*it);
    }
  });
}

BENCHMARK(BM_MapGet);
BENCHMARK(BM_VectorLowerBound);
BENCHMARK(BM_MarisaLookup);
BENCHMARK(BM_MapPrefix100)->DenseRange(1, 6);
BENCHMARK(BM_VectorPrefix100)->DenseRange(1, 6);
BENCHMARK(BM_MarisaPredictive100)->DenseRange(1, 6);
BENCHMARK(BM_MapTyping);
BENCHMARK(BM_VectorTyping);

}  // namespace

int main(int argc, char** argv) {
  const BenchData& d = data();
  const double keys = static_cast<double>(d.keys.size());
  size_t key_bytes = 0;
  for (const std::string& k : d.keys) key_bytes += k.size();
  std::printf("keys: %zu (%.1f bytes per key as text)\n", d.keys.size(), key_bytes / keys);
  std::printf(
      "transducer map (keys and values): %zu bytes, %.3f bytes per key; written in %.2f s\n",
      d.map_bytes.size(), d.map_bytes.size() / keys, d.build_seconds);
  std::printf("marisa-trie (keys only): %zu bytes, %.3f bytes per key\n", d.trie.io_size(),
              d.trie.io_size() / keys);
  std::fflush(stdout);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

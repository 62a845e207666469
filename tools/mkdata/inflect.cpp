#include "tools/mkdata/inflect.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "tools/mkdata/form_policy.h"
#include "tools/mkdata/utf32.h"
#include "tools/mkdata/voikko_analyzer.h"

namespace vortelo::mkdata {
namespace {

std::vector<std::string> forms_of(const VoikkoAnalyzer& voikko, FormWalker& walker,
                                  const std::string& headword, InflectStats& stats) {
  std::vector<std::string> keys;
  // The analyser reads single words; a headword it cannot read as a word of
  // its own (a plural-only noun's singular) may still have forms.
  if (headword.find(' ') != std::string::npos) return keys;
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  WalkResult walk = walker.walk(decode_utf8(headword));
  auto walked = Clock::now();
  stats.walk_seconds += std::chrono::duration<double>(walked - start).count();
  stats.steps += walk.steps;
  if (walk.truncated) {
    ++stats.truncated;
    stats.truncated_words.push_back(headword);
  }
  stats.walked_forms += walk.forms.size();
  std::vector<bool> keep = select_forms(walk.forms);
  for (size_t i = 0; i < walk.forms.size(); ++i) {
    if (!keep[i]) continue;
    ++stats.selected;
    const std::string& surface = walk.forms[i].surface;
    for (const Analysis& analysis : voikko.analyse(surface)) {
      if (!names_base(analysis, headword)) continue;
      ++stats.confirmed;
      std::string spelt = apply_structure(surface, analysis.structure);
      if (spelt != headword) keys.push_back(spelt);
      if (surface != spelt && surface != headword) keys.push_back(surface);
      break;
    }
  }
  stats.verify_seconds += std::chrono::duration<double>(Clock::now() - walked).count();
  if (!keys.empty()) ++stats.known;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

void add_stats(InflectStats& into, const InflectStats& from) {
  into.known += from.known;
  into.walked_forms += from.walked_forms;
  into.selected += from.selected;
  into.confirmed += from.confirmed;
  into.truncated += from.truncated;
  into.steps += from.steps;
  into.walk_seconds += from.walk_seconds;
  into.verify_seconds += from.verify_seconds;
  into.truncated_words.insert(into.truncated_words.end(), from.truncated_words.begin(),
                              from.truncated_words.end());
}

}  // namespace

Result<std::vector<PackedForms>> inflect_headwords(const Vfst& vfst,
                                                   std::span<const std::string> headwords,
                                                   const InflectOptions& options,
                                                   InflectStats& stats) {
  std::vector<PackedForms> forms(headwords.size());
  unsigned threads = std::max(1u, options.threads);
  std::vector<VoikkoAnalyzer> analyzers;
  for (unsigned i = 0; i < threads; ++i) {
    auto voikko = VoikkoAnalyzer::open(options.voikko_dir);
    if (!voikko) return std::unexpected(voikko.error());
    analyzers.push_back(std::move(*voikko));
  }
  // Each headword's list lands in its own slot, so the result does not
  // depend on which thread took which headword.
  std::atomic<size_t> next{0};
  std::mutex stats_lock;
  auto work = [&](unsigned worker) {
    FormWalker walker(vfst, options.limits);
    InflectStats mine;
    for (size_t i = next++; i < headwords.size(); i = next++)
      forms[i] = PackedForms::pack(forms_of(analyzers[worker], walker, headwords[i], mine));
    std::lock_guard lock(stats_lock);
    add_stats(stats, mine);
  };
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) pool.emplace_back(work, i);
  for (auto& thread : pool) thread.join();
  std::sort(stats.truncated_words.begin(), stats.truncated_words.end());
  return forms;
}

}  // namespace vortelo::mkdata

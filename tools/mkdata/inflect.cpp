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

PackedForms forms_of(const VoikkoAnalyzer& voikko, FormWalker& walker, const std::string& headword,
                     InflectStats& stats) {
  // Each form, and whether it is the headword's only through a participle.
  std::vector<std::pair<std::string, bool>> keys;
  // The analyser reads single words; a headword it cannot read as a word of
  // its own (a plural-only noun's singular) may still have forms.
  if (headword.find(' ') != std::string::npos) return {};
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
      bool through_participle = walk.forms[i].derived;
      if (spelt != headword) keys.emplace_back(spelt, through_participle);
      if (surface != spelt && surface != headword) keys.emplace_back(surface, through_participle);
      break;
    }
  }
  stats.verify_seconds += std::chrono::duration<double>(Clock::now() - walked).count();
  if (!keys.empty()) ++stats.known;
  // A form of its own first among equal spellings, so that it wins.
  std::sort(keys.begin(), keys.end());
  std::vector<std::string> forms;
  std::vector<bool> through_participle;
  for (auto& [form, derived] : keys) {
    if (!forms.empty() && forms.back() == form) continue;
    forms.push_back(std::move(form));
    through_participle.push_back(derived);
  }
  PackedForms packed = PackedForms::pack(forms);
  packed.through_participle = std::move(through_participle);
  return packed;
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
      forms[i] = forms_of(analyzers[worker], walker, headwords[i], mine);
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

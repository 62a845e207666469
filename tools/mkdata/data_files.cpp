#include "tools/mkdata/data_files.h"

#include <algorithm>
#include <queue>
#include <string>
#include <string_view>
#include <utility>

#include "format/inflection_value.h"
#include "tools/mkdata/pos_names.h"
#include "tools/writers/glosses_bank_writer.h"
#include "tools/writers/map_writer.h"
#include "tools/writers/multi_file_writer.h"

namespace vortelo::mkdata {
namespace {

BankRecord record_of(const LexiconEntry& entry) {
  BankRecord record;
  for (const auto& sense : entry.senses) record.senses.push_back({sense.pos_index, sense.meanings});
  return record;
}

// A cursor into one headword's sorted forms, for the merge of all of them.
struct Cursor {
  std::string_view form;
  uint32_t base = 0;
  size_t at = 0;
  size_t ordinal = 0;  // which of the headword's forms
};

bool through_participle(const PackedForms& forms, size_t ordinal) {
  return ordinal < forms.through_participle.size() && forms.through_participle[ordinal];
}

// Smallest form first, and for equal forms the smallest base id, so that
// the ids of a shared form come out ascending.
struct Later {
  bool operator()(const Cursor& a, const Cursor& b) const {
    if (a.form != b.form) return a.form > b.form;
    return a.base > b.base;
  }
};

}  // namespace

Result<void> write_glosses(const Lexicon& lexicon, int zstd_level, DataFiles& files,
                           DataCounts& counts) {
  auto bank =
      GlossesBankWriter::create(std::vector<std::string>(POS_NAMES.begin(), POS_NAMES.end()));
  if (!bank) return std::unexpected(bank.error());
  MapWriter map;
  for (const auto& [headword, entry] : lexicon) {
    auto offset = bank->add(record_of(entry));
    if (!offset) return std::unexpected(offset.error().context("gloss record of " + headword));
    if (auto inserted = map.insert(headword, *offset); !inserted)
      return std::unexpected(inserted.error().context("headword " + headword));
  }
  counts.headwords = map.key_count();
  counts.record_bytes = bank->record_area().size();
  auto bytes = bank->finish(zstd_level);
  if (!bytes) return std::unexpected(bytes.error());
  files.glosses_bin = std::move(*bytes);
  files.glosses_fst = map.finish();
  return {};
}

uint32_t meaning_count(const LexiconEntry& entry) {
  uint32_t count = 0;
  for (const auto& sense : entry.senses) count += static_cast<uint32_t>(sense.meanings.size());
  return count;
}

Result<void> write_inflections(std::span<const PackedForms> forms_by_base,
                               std::span<const uint32_t> meanings_by_base, DataFiles& files,
                               DataCounts& counts) {
  if (meanings_by_base.size() != forms_by_base.size())
    return fail("meaning counts for " + std::to_string(meanings_by_base.size()) + " of " +
                std::to_string(forms_by_base.size()) + " base words");
  std::priority_queue<Cursor, std::vector<Cursor>, Later> heads;
  for (size_t base = 0; base < forms_by_base.size(); ++base) {
    const PackedForms& forms = forms_by_base[base];
    if (forms.count > 0) heads.push({forms.form_at(0), static_cast<uint32_t>(base), 0, 0});
  }
  MapWriter map;
  MultiFileWriter multi(MultiFileWriter::IdOrder::Ranked);
  std::string form;
  std::vector<uint32_t> bases;
  std::vector<std::pair<uint32_t, bool>> found;  // base id, through a participle
  while (!heads.empty()) {
    form.assign(heads.top().form);
    found.clear();
    while (!heads.empty() && heads.top().form == form) {
      Cursor cursor = heads.top();
      heads.pop();
      const PackedForms& forms = forms_by_base[cursor.base];
      found.emplace_back(cursor.base, through_participle(forms, cursor.ordinal));
      size_t next = forms.next_after(cursor.at);
      if (next < forms.bytes.size())
        heads.push({forms.form_at(next), cursor.base, next, cursor.ordinal + 1});
    }
    // The ids come ascending; a headword's own form goes before a verb's
    // participle, then richer entries first, stably.
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
      if (a.second != b.second) return !a.second;
      return meanings_by_base[a.first] > meanings_by_base[b.first];
    });
    bases.clear();
    for (auto [base, derived] : found) bases.push_back(base);
    // An entry holds at most 255 ids; no real form comes near that.
    if (bases.size() > 255) bases.resize(255);
    uint64_t value = bases.front();
    if (bases.size() > 1) {
      auto entry = multi.add(bases);
      if (!entry) return std::unexpected(entry.error().context("bases of " + form));
      value = multi_index_value(*entry);
      ++counts.shared_forms;
    }
    if (auto inserted = map.insert(form, value); !inserted)
      return std::unexpected(inserted.error().context("form " + form));
  }
  counts.forms = map.key_count();
  counts.multi_entries = multi.entry_count();
  files.inflections_fst = map.finish();
  files.inflections_multi = multi.finish();
  return {};
}

}  // namespace vortelo::mkdata

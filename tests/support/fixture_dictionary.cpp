#include "tests/support/fixture_dictionary.h"

#include <algorithm>
#include <map>
#include <utility>

#include "tools/writers/glosses_bank_writer.h"
#include "tools/writers/map_writer.h"
#include "tools/writers/multi_file_writer.h"

namespace vortelo::test {

namespace {

// Fast enough for many small fixtures; the level does not change the data.
constexpr int kFixtureCompressionLevel = 3;
constexpr uint64_t kMultiFlag = uint64_t{1} << 31;

template <class T, class Key>
std::vector<const T*> sorted_by(const std::vector<T>& items, Key key) {
  std::vector<const T*> sorted;
  for (const T& item : items) sorted.push_back(&item);
  std::sort(sorted.begin(), sorted.end(),
            [&](const T* a, const T* b) { return key(*a) < key(*b); });
  return sorted;
}

unsigned pos_index(std::vector<std::string>& pos_names, const std::string& pos) {
  auto it = std::find(pos_names.begin(), pos_names.end(), pos);
  if (it == pos_names.end()) it = pos_names.insert(pos_names.end(), pos);
  return static_cast<unsigned>(it - pos_names.begin());
}

}  // namespace

Result<FixtureFiles> build_fixture_files(const FixtureDescription& description) {
  const std::vector<const FixtureHeadword*> headwords =
      sorted_by(description.headwords, [](const FixtureHeadword& h) { return h.word; });
  const std::vector<const FixtureForm*> forms =
      sorted_by(description.forms, [](const FixtureForm& f) { return f.form; });

  // Names take their places in the order the description first uses them,
  // before the headwords are put in key order.
  std::vector<std::string> pos_names = description.pos_names;
  for (const FixtureHeadword& h : description.headwords) {
    for (const FixtureSense& s : h.senses) pos_index(pos_names, s.pos);
  }
  std::vector<BankRecord> records;
  std::map<std::string, uint32_t> base_id;
  for (const FixtureHeadword* h : headwords) {
    if (!base_id.emplace(h->word, static_cast<uint32_t>(records.size())).second) {
      return fail("duplicate headword \"" + h->word + "\"");
    }
    BankRecord& record = records.emplace_back();
    for (const FixtureSense& s : h->senses) {
      record.senses.push_back({pos_index(pos_names, s.pos), s.meanings});
    }
  }

  Result<GlossesBank> bank =
      write_glosses_bank(std::move(pos_names), records, kFixtureCompressionLevel);
  if (!bank) return std::unexpected(std::move(bank.error()).context("writing glosses.bin"));

  std::vector<std::pair<std::string, uint64_t>> headword_entries;
  for (std::size_t i = 0; i < headwords.size(); ++i) {
    headword_entries.emplace_back(headwords[i]->word, bank->record_offsets[i]);
  }

  MultiFileWriter multi;
  std::vector<std::pair<std::string, uint64_t>> form_entries;
  for (const FixtureForm* f : forms) {
    if (!form_entries.empty() && form_entries.back().first == f->form) {
      return fail("duplicate form \"" + f->form + "\"");
    }
    if (f->raw_value) {
      form_entries.emplace_back(f->form, *f->raw_value);
      continue;
    }
    std::vector<uint32_t> ids;
    for (const std::string& base : f->base_words) {
      const auto found = base_id.find(base);
      if (found == base_id.end()) {
        return fail("form \"" + f->form + "\": base word \"" + base + "\" is not a headword");
      }
      ids.push_back(found->second);
    }
    if (ids.size() == 1) {
      form_entries.emplace_back(f->form, ids[0]);
      continue;
    }
    std::sort(ids.begin(), ids.end());
    Result<uint32_t> index = multi.add(ids);
    if (!index)
      return std::unexpected(std::move(index.error()).context("form \"" + f->form + "\""));
    form_entries.emplace_back(f->form, kMultiFlag | *index);
  }

  Result<std::vector<uint8_t>> glosses_fst = build_transducer_map(headword_entries);
  if (!glosses_fst) {
    return std::unexpected(std::move(glosses_fst.error()).context("writing glosses.fst"));
  }
  Result<std::vector<uint8_t>> inflections_fst = build_transducer_map(form_entries);
  if (!inflections_fst) {
    return std::unexpected(std::move(inflections_fst.error()).context("writing inflections.fst"));
  }
  return FixtureFiles{std::move(*glosses_fst), std::move(bank->bytes), std::move(*inflections_fst),
                      multi.finish()};
}

Result<FixtureDictionary> load_fixture_dictionary(const FixtureDescription& description) {
  Result<FixtureFiles> files = build_fixture_files(description);
  if (!files) return std::unexpected(std::move(files.error()));
  Result<Glosses> glosses = Glosses::load(files->glosses_fst, files->glosses_bin);
  if (!glosses) return std::unexpected(std::move(glosses.error()));
  Result<Morphology> morph =
      Morphology::load(files->inflections_fst, files->inflections_multi, glosses->headword_map);
  if (!morph) return std::unexpected(std::move(morph.error()));
  return FixtureDictionary(std::move(*files), std::move(*glosses), std::move(*morph));
}

}  // namespace vortelo::test

#include "tests/support/fixture_dictionary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>

#include "tests/support/byte_builder.h"
#include "tools/writers/glosses_bank_writer.h"
#include "tools/writers/map_writer.h"

namespace vortelo::test {

namespace {

// Fast enough for many small fixtures; the level does not change the data.
constexpr int FIXTURE_COMPRESSION_LEVEL = 3;

using Entries = std::vector<std::pair<std::string, uint64_t>>;

template <class T, class Key>
std::vector<const T*> sorted_by(const std::vector<T>& items, Key key) {
  std::vector<const T*> sorted;
  sorted.reserve(items.size());
  for (const T& item : items) sorted.push_back(&item);
  const auto before = [&](const T* a, const T* b) { return key(*a) < key(*b); };
  // Generated dictionaries of benchmark size come in order already.
  if (!std::is_sorted(sorted.begin(), sorted.end(), before)) {
    std::sort(sorted.begin(), sorted.end(), before);
  }
  return sorted;
}

// Names take their places in the order the description first uses them,
// before the headwords are put in key order.
std::vector<std::string> pos_table(const FixtureDescription& description) {
  std::vector<std::string> pos_names = description.pos_names;
  for (const FixtureHeadword& h : description.headwords) {
    for (const FixtureSense& s : h.senses) {
      if (std::find(pos_names.begin(), pos_names.end(), s.pos) == pos_names.end()) {
        pos_names.push_back(s.pos);
      }
    }
  }
  return pos_names;
}

// The index of a name that the table holds.
unsigned pos_index(const std::vector<std::string>& pos_names, const std::string& pos) {
  return static_cast<unsigned>(std::find(pos_names.begin(), pos_names.end(), pos) -
                               pos_names.begin());
}

// The record area and the headword map's entries, in key order. Well-formed
// records go through the bank writer, so that they are checked as the data
// builder checks its own.
struct Records {
  std::vector<uint8_t> area;
  Entries entries;
};

Result<Records> lay_out_records(const std::vector<const FixtureHeadword*>& headwords,
                                const std::vector<std::string>& pos_names) {
  Result<GlossesBankWriter> writer = GlossesBankWriter::create(pos_names);
  if (!writer) return std::unexpected(std::move(writer.error()));
  ByteBuilder area;
  Records records;
  for (const FixtureHeadword* h : headwords) {
    if (!records.entries.empty() && records.entries.back().first == h->word) {
      return fail("duplicate headword \"" + h->word + "\"");
    }
    records.entries.emplace_back(h->word, area.bytes().size());
    if (h->record == FixtureRecord::Bytes) {
      area.raw(h->record_bytes);
    } else if (h->record == FixtureRecord::Senses) {
      BankRecord record;
      for (const FixtureSense& s : h->senses) {
        record.senses.push_back({pos_index(pos_names, s.pos), s.meanings});
      }
      Result<uint64_t> offset = writer->add(record);
      if (!offset) {
        return std::unexpected(std::move(offset.error()).context("headword \"" + h->word + "\""));
      }
      area.raw(std::span(writer->record_area()).subspan(*offset));
    }
  }
  // Values past the area are known only once it is complete.
  for (std::size_t i = 0; i < headwords.size(); ++i) {
    if (headwords[i]->record == FixtureRecord::PastArea) {
      records.entries[i].second = area.bytes().size() + headwords[i]->past_end;
    }
  }
  records.area = area.bytes();
  return records;
}

// The inflection map's entries, in key order, and the multi file's entries:
// the description's own first, then those of the forms in key order.
struct Forms {
  Entries entries;
  std::vector<std::vector<uint32_t>> multi;
};

Result<Forms> lay_out_forms(const FixtureDescription& description, const Entries& headwords) {
  std::unordered_map<std::string_view, uint32_t> base_ids;
  base_ids.reserve(headwords.size());
  for (const auto& [word, value] : headwords) {
    base_ids.emplace(word, static_cast<uint32_t>(base_ids.size()));
  }
  Forms forms{{}, description.multi_entries};
  std::map<std::vector<uint32_t>, uint32_t> shared;
  for (const FixtureForm* f : sorted_by(
           description.forms, [](const FixtureForm& f) -> const std::string& { return f.form; })) {
    if (!forms.entries.empty() && forms.entries.back().first == f->form) {
      return fail("duplicate form \"" + f->form + "\"");
    }
    if (f->raw_value) {
      forms.entries.emplace_back(f->form, *f->raw_value);
      continue;
    }
    std::vector<uint32_t> ids;
    for (const std::string& base : f->base_words) {
      const auto found = base_ids.find(base);
      if (found == base_ids.end()) {
        return fail("form \"" + f->form + "\": base word \"" + base + "\" is not a headword");
      }
      ids.push_back(found->second);
    }
    if (ids.size() == 1) {
      forms.entries.emplace_back(f->form, ids[0]);
      continue;
    }
    const auto next = static_cast<uint32_t>(forms.multi.size());
    uint32_t index = next;
    if (f->listing == FixtureListing::Shared) {
      std::sort(ids.begin(), ids.end());
      if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
        return fail("form \"" + f->form + "\": a base word listed twice");
      }
      index = shared.emplace(ids, next).first->second;
    }
    if (index == next) forms.multi.push_back(std::move(ids));
    forms.entries.emplace_back(f->form, multi_index_value(index));
  }
  return forms;
}

// The multi file with exactly these entries, checked for nothing.
std::vector<uint8_t> multi_file(const std::vector<std::vector<uint32_t>>& entries) {
  ByteBuilder file;
  file.text("VRTM").u8(1).u32(static_cast<uint32_t>(entries.size()));
  for (const std::vector<uint32_t>& ids : entries) {
    file.u8(static_cast<unsigned>(ids.size()));
    for (uint32_t id : ids) file.u32(id);
  }
  return file;
}

}  // namespace

FixtureHeadword noun(std::string word, std::vector<std::string> meanings) {
  return {std::move(word), {{"noun", std::move(meanings)}}};
}

FixtureHeadword headword_record(std::string word, std::vector<uint8_t> bytes) {
  return {std::move(word), {}, FixtureRecord::Bytes, std::move(bytes)};
}

FixtureHeadword headword_past_area(std::string word, uint64_t past_end) {
  return {std::move(word), {}, FixtureRecord::PastArea, {}, past_end};
}

FixtureForm form_listing(std::string form, std::vector<std::string> base_words) {
  return {std::move(form), std::move(base_words), std::nullopt, FixtureListing::AsGiven};
}

uint32_t base_id(const FixtureDescription& description, std::string_view word) {
  return static_cast<uint32_t>(
      std::count_if(description.headwords.begin(), description.headwords.end(),
                    [&](const FixtureHeadword& h) { return h.word < word; }));
}

Result<DataFiles> build_fixture_files(const FixtureDescription& description) {
  const std::vector<const FixtureHeadword*> headwords = sorted_by(
      description.headwords, [](const FixtureHeadword& h) -> const std::string& { return h.word; });
  const std::vector<std::string> pos_names = pos_table(description);
  Result<Records> records = lay_out_records(headwords, pos_names);
  if (!records) return std::unexpected(std::move(records.error()).context("writing glosses.bin"));
  Result<std::vector<uint8_t>> frame = compress_frame(records->area, FIXTURE_COMPRESSION_LEVEL);
  if (!frame) return std::unexpected(std::move(frame.error()).context("writing glosses.bin"));
  Result<std::vector<uint8_t>> bank =
      assemble_glosses_bank(pos_names, static_cast<uint32_t>(records->area.size()), *frame);
  if (!bank) return std::unexpected(std::move(bank.error()).context("writing glosses.bin"));

  Result<Forms> forms = lay_out_forms(description, records->entries);
  if (!forms) return std::unexpected(std::move(forms.error()));

  Result<std::vector<uint8_t>> glosses_fst = build_transducer_map(records->entries);
  if (!glosses_fst) {
    return std::unexpected(std::move(glosses_fst.error()).context("writing glosses.fst"));
  }
  Result<std::vector<uint8_t>> inflections_fst = build_transducer_map(forms->entries);
  if (!inflections_fst) {
    return std::unexpected(std::move(inflections_fst.error()).context("writing inflections.fst"));
  }
  return DataFiles{std::move(*glosses_fst), std::move(*bank), std::move(*inflections_fst),
                   multi_file(forms->multi)};
}

Result<OwnedDictionary> load_fixture_dictionary(const FixtureDescription& description) {
  Result<DataFiles> files = build_fixture_files(description);
  if (!files) return std::unexpected(std::move(files.error()));
  return load_owned_dictionary(std::move(*files));
}

OwnedDictionary load_fixture_or_abort(const FixtureDescription& description,
                                      std::string_view what) {
  Result<OwnedDictionary> loaded = load_fixture_dictionary(description);
  if (!loaded) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(what.size()), what.data(),
                 loaded.error().report().c_str());
    std::abort();
  }
  return std::move(*loaded);
}

}  // namespace vortelo::test

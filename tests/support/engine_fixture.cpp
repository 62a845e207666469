#include "tests/support/engine_fixture.h"

#include <algorithm>

#include "tests/support/byte_builder.h"
#include "tools/writers/glosses_bank_writer.h"
#include "tools/writers/map_writer.h"

namespace vortelo::test {
namespace {

// Fast enough for many small fixtures; the level does not change the data.
constexpr int kCompressionLevel = 3;
constexpr uint64_t kMultiFlag = uint64_t{1} << 31;

std::vector<uint8_t> encode_record(const std::vector<EngineSense>& senses) {
  ByteBuilder b;
  b.u8(static_cast<unsigned>(senses.size()));
  for (const EngineSense& s : senses) {
    b.u8(s.pos_index).u8(static_cast<unsigned>(s.meanings.size()));
    for (const std::string& m : s.meanings) b.long_text(m);
  }
  return b;
}

}  // namespace

EngineFixtureBuilder& EngineFixtureBuilder::headword(std::string word,
                                                     std::vector<EngineSense> senses) {
  return headword_record(std::move(word), encode_record(senses));
}

EngineFixtureBuilder& EngineFixtureBuilder::noun(std::string word,
                                                 std::vector<std::string> meanings) {
  return headword(std::move(word), {{0, std::move(meanings)}});
}

EngineFixtureBuilder& EngineFixtureBuilder::headword_record(std::string word,
                                                            std::vector<uint8_t> record) {
  headwords_[std::move(word)] = {RecordKind::Bytes, std::move(record), 0};
  return *this;
}

EngineFixtureBuilder& EngineFixtureBuilder::headword_past_area(std::string word,
                                                               uint64_t past_end) {
  headwords_[std::move(word)] = {RecordKind::PastArea, {}, past_end};
  return *this;
}

EngineFixtureBuilder& EngineFixtureBuilder::form(std::string form,
                                                 std::vector<std::string> base_words) {
  forms_[std::move(form)] = {std::move(base_words), std::nullopt};
  return *this;
}

EngineFixtureBuilder& EngineFixtureBuilder::form_value(std::string form, uint64_t value) {
  forms_[std::move(form)] = {{}, value};
  return *this;
}

uint32_t EngineFixtureBuilder::multi_entry(std::vector<uint32_t> ids) {
  multi_entries_.push_back(std::move(ids));
  return static_cast<uint32_t>(multi_entries_.size() - 1);
}

uint32_t EngineFixtureBuilder::base_id(std::string_view word) const {
  const auto it = headwords_.find(std::string(word));
  return static_cast<uint32_t>(std::distance(headwords_.begin(), it));
}

Result<EngineFiles> EngineFixtureBuilder::files() const {
  // Records go into the area in key order; offsets past the area are known
  // only once it is complete.
  std::vector<uint8_t> area;
  std::vector<std::pair<std::string, uint64_t>> headword_entries;
  for (const auto& [word, plan] : headwords_) {
    headword_entries.emplace_back(word, area.size());
    for (uint8_t byte : plan.record) area.push_back(byte);
  }
  for (auto& [word, offset] : headword_entries) {
    const HeadwordPlan& plan = headwords_.at(word);
    if (plan.kind == RecordKind::PastArea) offset = area.size() + plan.past_end;
  }

  // Multi entries named by base words are added after the raw ones, in form
  // order, so raw indexes stay as `multi_entry` gave them.
  std::vector<std::vector<uint32_t>> multi = multi_entries_;
  std::vector<std::pair<std::string, uint64_t>> form_entries;
  for (const auto& [form, plan] : forms_) {
    if (plan.value) {
      form_entries.emplace_back(form, *plan.value);
      continue;
    }
    std::vector<uint32_t> ids;
    for (const std::string& base : plan.base_words) {
      if (!headwords_.contains(base)) return fail("base word \"" + base + "\" is not a headword");
      ids.push_back(base_id(base));
    }
    if (ids.size() == 1) {
      form_entries.emplace_back(form, ids[0]);
    } else {
      multi.push_back(std::move(ids));
      form_entries.emplace_back(form, kMultiFlag | (multi.size() - 1));
    }
  }

  ByteBuilder multi_file;
  multi_file.text("VRTM").u8(1).u32(static_cast<uint32_t>(multi.size()));
  for (const std::vector<uint32_t>& ids : multi) {
    multi_file.u8(static_cast<unsigned>(ids.size()));
    for (uint32_t id : ids) multi_file.u32(id);
  }

  Result<std::vector<uint8_t>> frame = compress_frame(area, kCompressionLevel);
  if (!frame) return std::unexpected(std::move(frame.error()));
  Result<std::vector<uint8_t>> bank =
      assemble_glosses_bank(pos_names_, static_cast<uint32_t>(area.size()), *frame);
  if (!bank) return std::unexpected(std::move(bank.error()));
  Result<std::vector<uint8_t>> glosses_fst = build_transducer_map(headword_entries);
  if (!glosses_fst) return std::unexpected(std::move(glosses_fst.error()));
  Result<std::vector<uint8_t>> inflections_fst = build_transducer_map(form_entries);
  if (!inflections_fst) return std::unexpected(std::move(inflections_fst.error()));
  return EngineFiles{std::move(*glosses_fst), std::move(*bank), std::move(*inflections_fst),
                     multi_file};
}

Result<EngineDictionary> EngineFixtureBuilder::load() const {
  Result<EngineFiles> f = files();
  if (!f) return std::unexpected(std::move(f.error()));
  Result<Glosses> glosses = Glosses::load(f->glosses_fst, f->glosses_bin);
  if (!glosses) return std::unexpected(std::move(glosses.error()));
  Result<Morphology> morph =
      Morphology::load(f->inflections_fst, f->inflections_multi, glosses->headword_map);
  if (!morph) return std::unexpected(std::move(morph.error()));
  return EngineDictionary{std::move(*f), std::move(*glosses), std::move(*morph)};
}

Result<EngineGlosses> load_glosses_only(const EngineFixtureBuilder& builder) {
  Result<EngineFiles> f = builder.files();
  if (!f) return std::unexpected(std::move(f.error()));
  Result<Glosses> glosses = Glosses::load(f->glosses_fst, f->glosses_bin);
  if (!glosses) return std::unexpected(std::move(glosses.error()));
  return EngineGlosses{std::move(*f), std::move(*glosses)};
}

}  // namespace vortelo::test

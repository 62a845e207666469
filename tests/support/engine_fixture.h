#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dict/dictionary.h"
#include "dict/glosses.h"
#include "dict/morphology.h"
#include "error/error.h"
#include "tools/writers/data_files.h"

namespace vortelo::test {

// One sense of a fixture headword: a POS index into the builder's names.
struct EngineSense {
  unsigned pos_index = 0;
  std::vector<std::string> meanings;
};

// The four data files of a fixture dictionary.
using EngineFiles = DataFiles;

// The files and the records loaded from them, which borrow the files' bytes
// (heap buffers, so moving keeps them valid).
struct EngineDictionary {
  EngineFiles files;
  Glosses glosses;
  Morphology morph;

  Dictionary view() const { return {glosses, morph}; }
};

// Writes a dictionary that may hold what real data never does: records that
// fail to decode, offsets past the record area, multi entries that repeat or
// misorder base words or name missing ones, and keys that are not UTF-8.
// Headwords and forms may come in any order; base id i is the i-th headword
// in byte order, so add every headword before asking for base ids.
class EngineFixtureBuilder {
 public:
  explicit EngineFixtureBuilder(std::vector<std::string> pos_names = {"noun", "verb"})
      : pos_names_(std::move(pos_names)) {}

  // A headword with a well-formed record.
  EngineFixtureBuilder& headword(std::string word, std::vector<EngineSense> senses);
  // A headword with one sense of POS 0 holding these meanings.
  EngineFixtureBuilder& noun(std::string word, std::vector<std::string> meanings);
  // A headword whose record is exactly these bytes.
  EngineFixtureBuilder& headword_record(std::string word, std::vector<uint8_t> record);
  // A headword whose value is the record area's length plus `past_end`.
  EngineFixtureBuilder& headword_past_area(std::string word, uint64_t past_end);

  // A form of these headwords: one is stored as its base id, several as a new
  // multi file entry listing them as given.
  EngineFixtureBuilder& form(std::string form, std::vector<std::string> base_words);
  // A form with exactly this value.
  EngineFixtureBuilder& form_value(std::string form, uint64_t value);
  // A multi file entry of these ids as given; its index.
  uint32_t multi_entry(std::vector<uint32_t> ids);

  uint32_t base_id(std::string_view word) const;
  std::size_t headword_count() const { return headwords_.size(); }

  Result<EngineFiles> files() const;
  // Writes the files and loads them with the program's loaders.
  Result<EngineDictionary> load() const;

 private:
  enum class RecordKind : uint8_t { Bytes, PastArea };
  struct HeadwordPlan {
    RecordKind kind = RecordKind::Bytes;
    std::vector<uint8_t> record;
    uint64_t past_end = 0;
  };
  struct FormPlan {
    std::vector<std::string> base_words;
    std::optional<uint64_t> value;
  };

  std::vector<std::string> pos_names_;
  std::map<std::string, HeadwordPlan> headwords_;  // byte order
  std::map<std::string, FormPlan> forms_;
  std::vector<std::vector<uint32_t>> multi_entries_;
};

// Glosses loaded over their own files, for headword maps that a Morphology
// could not load (keys that are not UTF-8).
struct EngineGlosses {
  EngineFiles files;
  Glosses glosses;
};
Result<EngineGlosses> load_glosses_only(const EngineFixtureBuilder& builder);

}  // namespace vortelo::test

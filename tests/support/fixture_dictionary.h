#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dict/glosses.h"
#include "dict/morphology.h"
#include "error/error.h"
#include "tools/writers/data_files.h"

namespace vortelo::test {

// A small dictionary described in words, for building the four data files.
struct FixtureSense {
  std::string pos;
  std::vector<std::string> meanings;
};

struct FixtureHeadword {
  std::string word;
  std::vector<FixtureSense> senses;
};

// An inflected form and the headwords it belongs to. One base word is stored
// as its base id, several as a multi file entry (ids ascending, equal lists
// shared). `raw_value`, when set, is stored as the form's value instead, for
// values no real data holds.
struct FixtureForm {
  std::string form;
  std::vector<std::string> base_words;
  std::optional<uint64_t> raw_value = std::nullopt;
};

struct FixtureDescription {
  // In any order; they are written in key order, so base id i is the i-th
  // headword by bytes.
  std::vector<FixtureHeadword> headwords;
  // In any order.
  std::vector<FixtureForm> forms;
  // The bank's POS table starts with these; names that senses use and that
  // are not here follow in the order the headwords above first use them.
  std::vector<std::string> pos_names;
};

using FixtureFiles = DataFiles;

// Fails on a repeated headword or form, or a base word that is not a
// headword, or on anything the writers refuse.
Result<FixtureFiles> build_fixture_files(const FixtureDescription& description);

// The files and the records loaded from them, kept together so that the
// records' borrowed views stay valid. Movable (the files' buffers do not
// move), not copyable.
struct FixtureDictionary {
  FixtureFiles files;
  Glosses glosses;
  Morphology morph;

  FixtureDictionary(FixtureFiles f, Glosses g, Morphology m)
      : files(std::move(f)), glosses(std::move(g)), morph(std::move(m)) {}
  FixtureDictionary(FixtureDictionary&&) = default;
  FixtureDictionary& operator=(FixtureDictionary&&) = default;
  FixtureDictionary(const FixtureDictionary&) = delete;
  FixtureDictionary& operator=(const FixtureDictionary&) = delete;
};

// Builds the files and loads them with `Glosses::load` and `Morphology::load`.
Result<FixtureDictionary> load_fixture_dictionary(const FixtureDescription& description);

}  // namespace vortelo::test

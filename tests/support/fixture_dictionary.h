#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"
#include "format/inflection_value.h"
#include "tests/support/owned_dictionary.h"
#include "tools/writers/data_files.h"

namespace vortelo::test {

// A small dictionary described in words, for building the four data files.
// Everything is well formed unless a field below asks for what real data
// never holds.
struct FixtureSense {
  std::string pos;
  std::vector<std::string> meanings;
};

// What a headword's value in the headword map leads to.
enum class FixtureRecord : uint8_t {
  Senses,    // a record of its senses, as real data has
  Bytes,     // exactly `record_bytes`: records that fail to decode
  PastArea,  // no record: the value is the record area's length plus `past_end`
};

struct FixtureHeadword {
  std::string word;
  std::vector<FixtureSense> senses;
  FixtureRecord record = FixtureRecord::Senses;
  std::vector<uint8_t> record_bytes = {};
  uint64_t past_end = 0;
};

// A headword of one "noun" sense with these meanings.
FixtureHeadword noun(std::string word, std::vector<std::string> meanings);
// A headword whose record is exactly `bytes`.
FixtureHeadword headword_record(std::string word, std::vector<uint8_t> bytes);
// A headword whose value is the record area's length plus `past_end`.
FixtureHeadword headword_past_area(std::string word, uint64_t past_end);

// How the base words of a form of several are stored.
enum class FixtureListing : uint8_t {
  Shared,   // as real data: base ids ascending, equal lists sharing one entry
  AsGiven,  // a new entry listing them as given, repeats and order kept
};

// An inflected form and the headwords it belongs to. One base word is stored
// as its base id, several as a multi file entry. `raw_value`, when set, is
// stored as the form's value instead, for values no real data holds.
struct FixtureForm {
  std::string form;
  std::vector<std::string> base_words;
  std::optional<uint64_t> raw_value = std::nullopt;
  FixtureListing listing = FixtureListing::Shared;
};

// A form whose base words make a multi file entry exactly as listed.
FixtureForm form_listing(std::string form, std::vector<std::string> base_words);

struct FixtureDescription {
  // In any order; they are written in key order, so base id i is the i-th
  // headword by bytes.
  std::vector<FixtureHeadword> headwords;
  // In any order.
  std::vector<FixtureForm> forms;
  // The bank's POS table starts with these; names that senses use and that
  // are not here follow in the order the headwords above first use them.
  std::vector<std::string> pos_names;
  // Multi file entries written as given, before those of the forms: entry i
  // is `multi_entries[i]`, for raw values to name.
  std::vector<std::vector<uint32_t>> multi_entries = {};
};

// The base id of `word`: its place among the headwords in key order.
uint32_t base_id(const FixtureDescription& description, std::string_view word);

// Fails on a repeated headword or form, a base word that is not a headword
// or one listed twice in a shared entry, or on anything the writers refuse
// in a well-formed record.
Result<DataFiles> build_fixture_files(const FixtureDescription& description);

// Builds the files and loads them as the program does.
Result<OwnedDictionary> load_fixture_dictionary(const FixtureDescription& description);

// The same for a fixture built once for a whole test program: one that does
// not build or load is a fault in the test, so the program ends there with
// `what` and the report on standard error.
OwnedDictionary load_fixture_or_abort(const FixtureDescription& description, std::string_view what);

}  // namespace vortelo::test

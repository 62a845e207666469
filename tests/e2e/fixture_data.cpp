// Writes the small dictionary that the end-to-end tests run the program on:
//
//   vortelo_fixture_data OUTPUT_DIR
//
// gives glosses.fst, glosses.bin, inflections.fst and inflections-multi.bin.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "error/error.h"
#include "tools/writers/glosses_bank_writer.h"
#include "tools/writers/map_writer.h"
#include "tools/writers/multi_file_writer.h"
#include "tools/writers/write_file.h"

namespace vortelo {
namespace {

struct Headword {
  std::string word;
  BankRecord record;
};

// Headwords in key order; a headword's base id is its place here.
std::vector<Headword> headwords() {
  const unsigned noun = 0, verb = 1;
  std::vector<Headword> words = {
      {"kala", {{{noun, {"fish"}}}}},
      {"kalastaa", {{{verb, {"to fish", "to catch kala with a rod"}}}}},
      {"kissa", {{{noun, {"cat", "a pet that is not a koira"}}}}},
      {"koira", {{{noun, {"dog"}}}}},
  };
  // Enough matches of one prefix to scroll the matches list.
  for (int i = 0; i < 30; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "sana%02d", i);
    words.push_back({word, {{{noun, {"word number " + std::to_string(i)}}}}});
  }
  words.push_back({"talo", {{{noun, {"house", "building"}}}}});
  words.push_back({"talous", {{{noun, {"economy", "household"}}}}});
  return words;
}

// Inflected forms in key order with the base words they belong to.
std::vector<std::pair<std::string, std::vector<std::string>>> forms() {
  return {
      {"kalat", {"kala", "kalastaa"}},
      {"kissan", {"kissa"}},
      {"kissat", {"kissa"}},
      {"koiran", {"koira"}},
      {"talon", {"talo"}},
      {"talossa", {"talo"}},
      {"talot", {"talo"}},
      {"talouden", {"talous"}},
  };
}

Result<void> write_fixture(const std::filesystem::path& dir) {
  const auto words = headwords();
  std::vector<BankRecord> records;
  for (const auto& h : words) records.push_back(h.record);
  auto bank = write_glosses_bank({"noun", "verb"}, records, 3);
  if (!bank) return std::unexpected(bank.error());

  std::vector<std::pair<std::string, uint64_t>> headword_entries;
  for (size_t i = 0; i < words.size(); ++i) {
    headword_entries.emplace_back(words[i].word, bank->record_offsets[i]);
  }
  auto headword_map = build_transducer_map(headword_entries);
  if (!headword_map) return std::unexpected(headword_map.error());

  MultiFileWriter multi;
  std::vector<std::pair<std::string, uint64_t>> form_entries;
  for (const auto& [form, bases] : forms()) {
    std::vector<uint32_t> ids;
    for (const auto& base : bases) {
      auto at = std::ranges::find(words, base, &Headword::word);
      ids.push_back(static_cast<uint32_t>(at - words.begin()));
    }
    uint64_t value = ids.front();
    if (ids.size() > 1) {
      auto index = multi.add(ids);
      if (!index) return std::unexpected(index.error());
      value = 0x80000000u | *index;
    }
    form_entries.emplace_back(form, value);
  }
  auto inflection_map = build_transducer_map(form_entries);
  if (!inflection_map) return std::unexpected(inflection_map.error());

  std::filesystem::create_directories(dir);
  for (auto [name, bytes] :
       {std::pair{"glosses.fst", &*headword_map}, std::pair{"glosses.bin", &bank->bytes},
        std::pair{"inflections.fst", &*inflection_map}}) {
    if (auto ok = write_file(dir / name, *bytes); !ok) return ok;
  }
  return write_file(dir / "inflections-multi.bin", multi.finish());
}

}  // namespace
}  // namespace vortelo

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  if (auto ok = vortelo::write_fixture(argv[1]); !ok) {
    std::fprintf(stderr, "Error: %s\n", ok.error().report().c_str());
    return 1;
  }
  return 0;
}

// Writes the small dictionary that the end-to-end tests run the program on:
//
//   vortelo_fixture_data OUTPUT_DIR
//
// gives glosses.fst, glosses.bin, inflections.fst and inflections-multi.bin.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "error/error.h"
#include "tests/support/fixture_dictionary.h"
#include "tools/writers/data_files.h"
#include "tools/writers/write_file.h"

namespace vortelo {
namespace {

test::FixtureDescription fixture() {
  test::FixtureDescription d;
  d.pos_names = {"noun", "verb"};
  d.headwords = {
      {"kala", {{"noun", {"fish"}}}},
      {"kalastaa", {{"verb", {"to fish", "to catch kala with a rod"}}}},
      {"kissa", {{"noun", {"cat", "a pet that is not a koira"}}}},
      {"koira", {{"noun", {"dog"}}}},
      {"talo", {{"noun", {"house", "building"}}}},
      {"talous", {{"noun", {"economy", "household"}}}},
  };
  // Enough matches of one prefix to scroll the matches list.
  for (int i = 0; i < 30; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "sana%02d", i);
    d.headwords.push_back(test::noun(word, {"word number " + std::to_string(i)}));
  }
  d.forms = {
      {"kalat", {"kala", "kalastaa"}},
      {"kissan", {"kissa"}},
      {"kissat", {"kissa"}},
      {"koiran", {"koira"}},
      {"talon", {"talo"}},
      {"talossa", {"talo"}},
      {"talot", {"talo"}},
      {"talouden", {"talous"}},
  };
  return d;
}

Result<void> write_fixture(const std::filesystem::path& dir) {
  Result<DataFiles> files = test::build_fixture_files(fixture());
  if (!files) return std::unexpected(std::move(files.error()));
  std::filesystem::create_directories(dir);
  const std::vector<uint8_t>* const bytes[] = {&files->glosses_fst, &files->glosses_bin,
                                               &files->inflections_fst, &files->inflections_multi};
  for (std::size_t i = 0; i < std::size(bytes); ++i) {
    if (auto ok = write_file(dir / DATA_FILE_NAMES[i], *bytes[i]); !ok) return ok;
  }
  return {};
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

/*
 * Writes the four data files into a temporary directory, reads them back, then removes two and
 * checks the error.
 */
#include "tools/writers/read_data_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/writers/write_file.h"

namespace vortelo {
namespace {

namespace fs = std::filesystem;

TEST(ReadDataFiles, ReadsTheFourFilesAndNamesTheFirstOneMissing) {
  // The process id keeps test runs at the same time apart, and leftovers under the same name are
  // removed first.
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("vortelo-data-files-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // An empty file is there all the same.
  const std::vector<std::vector<uint8_t>> bytes = {{1}, {2, 2}, {3, 3, 3}, {}};
  // The contents differ in length and value, so files read into the wrong fields would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_TRUE(write_file(dir / DATA_FILE_NAMES[i], bytes[i]));
  }
  EXPECT_TRUE(has_data_files(dir));
  const Result<DataFiles> read = read_data_files(dir);
  ASSERT_TRUE(read) << read.error().report();
  EXPECT_EQ(read->glosses_fst, bytes[0]);
  EXPECT_EQ(read->glosses_bin, bytes[1]);
  EXPECT_EQ(read->inflections_fst, bytes[2]);
  EXPECT_EQ(read->inflections_multi, bytes[3]);

  // With two files gone, the message must name the earlier one.
  fs::remove(dir / "inflections.fst");
  fs::remove(dir / "inflections-multi.bin");
  EXPECT_FALSE(has_data_files(dir));
  const Result<DataFiles> missing = read_data_files(dir);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().report(), "cannot read " + (dir / "inflections.fst").string());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vortelo

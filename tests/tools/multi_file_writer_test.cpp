#include "tools/writers/multi_file_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "format/multi_file.h"

namespace vortelo {
namespace {

TEST(MultiFileWriter, EqualListsShareAnEntryAndReadBack) {
  const std::vector<std::vector<uint32_t>> lists = {
      {1, 2}, {0, 5, 242107}, {1, 2}, {}, {7}, {0, 5, 242107}, {0xFFFFFFFE, 0xFFFFFFFF}};
  const Result<MultiFileImage> image = write_multi_file(lists);
  ASSERT_TRUE(image.has_value()) << image.error().report();
  EXPECT_EQ(image->entry_indexes, (std::vector<uint32_t>{0, 1, 0, 2, 3, 1, 4}));

  const Result<MultiFile> multi = parse_multi_file(image->bytes);
  ASSERT_TRUE(multi.has_value()) << multi.error().report();
  ASSERT_EQ(multi->entry_offsets.size(), 5u);
  // The last entry ends exactly at the end of the file.
  EXPECT_EQ(multi->entry_offsets.back() + 1 + 4 * 2, multi->body.size());
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const Result<std::vector<uint32_t>> ids =
        multi_entry_ids(multi->body, multi->entry_offsets, image->entry_indexes[i]);
    ASSERT_TRUE(ids.has_value()) << i;
    EXPECT_EQ(*ids, lists[i]) << i;
  }
}

TEST(MultiFileWriter, EmptyWriterGivesTheNineByteFile) {
  EXPECT_EQ(MultiFileWriter().finish(), (std::vector<uint8_t>{'V', 'R', 'T', 'M', 1, 0, 0, 0, 0}));
}

TEST(MultiFileWriter, RefusesListsThatAreNotStrictlyAscendingOrTooLong) {
  std::vector<uint32_t> too_long(256);
  for (uint32_t i = 0; i < too_long.size(); ++i) too_long[i] = i;
  struct Case {
    std::vector<uint32_t> ids;
    const char* report;
  };
  const Case cases[] = {
      {{2, 1}, "base ids not strictly ascending"},
      {{1, 3, 3}, "base ids not strictly ascending"},
      {too_long, "256 base ids; an entry holds at most 255"},
  };
  MultiFileWriter writer;
  ASSERT_EQ(writer.add(std::vector<uint32_t>{4, 9}), 0u);
  const std::vector<uint8_t> before = writer.finish();
  for (const Case& c : cases) {
    const Result<uint32_t> index = writer.add(c.ids);
    ASSERT_FALSE(index.has_value()) << c.report;
    EXPECT_EQ(index.error().report(), c.report);
  }
  EXPECT_EQ(writer.finish(), before);
  EXPECT_EQ(write_multi_file(std::vector<std::vector<uint32_t>>{{1}, {3, 2}}).error().report(),
            "id list 1\n\nCaused by:\n    base ids not strictly ascending");
}

}  // namespace
}  // namespace vortelo

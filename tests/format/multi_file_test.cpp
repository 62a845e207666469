#include "format/multi_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/byte_builder.h"

namespace vortelo {
namespace {

using test::ByteBuilder;

ByteBuilder multi_start(uint32_t entry_count) {
  ByteBuilder b;
  b.text("VRTM").u8(1).u32(entry_count);
  return b;
}

struct BadMulti {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* report;
};

TEST(ParseMultiFile, RejectsEachMalformedFileWithItsMessage) {
  const BadMulti cases[] = {
      {"empty", {}, "truncated multi header"},
      {"eight bytes, good magic", ByteBuilder().text("VRTM").u8(1).raw({0, 0, 0}),
       "truncated multi header"},
      {"eight bytes, bad magic", ByteBuilder().text("XXXXXXXX"), "truncated multi header"},
      {"nine bytes, bad magic", ByteBuilder().text("VRTB").u8(1).u32(0), "bad multi magic"},
      {"version 2", ByteBuilder().text("VRTM").u8(2).u32(0), "unsupported multi version 2"},
      {"version 0", ByteBuilder().text("VRTM").u8(0).u32(0), "unsupported multi version 0"},
      {"one entry, empty body", multi_start(1), "truncated multi entry header"},
      {"entry needs nine bytes", multi_start(1).raw({2, 5, 0, 0, 0}), "truncated multi entry body"},
      {"count beyond the body's end", multi_start(3).raw({0, 1, 7, 0, 0, 0}),
       "truncated multi entry header"},
      {"forged huge count", multi_start(0xFFFFFFFF).raw({0, 0}), "truncated multi entry header"},
      {"last entry runs past", multi_start(2).raw({0, 255, 1, 2, 3}), "truncated multi entry body"},
  };
  for (const BadMulti& c : cases) {
    const Result<MultiFile> multi = parse_multi_file(c.bytes);
    ASSERT_FALSE(multi.has_value()) << c.what;
    EXPECT_EQ(multi.error().report(), c.report) << c.what;
  }
}

TEST(ParseMultiFile, EmptyFileWhateverFollowsTheHeader) {
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>(multi_start(0)), std::vector<uint8_t>(multi_start(0).raw({9, 9}))}) {
    const Result<MultiFile> multi = parse_multi_file(bytes);
    ASSERT_TRUE(multi.has_value()) << multi.error().report();
    EXPECT_TRUE(multi->entry_offsets.empty());
    EXPECT_EQ(multi->body.size(), bytes.size() - 9);
  }
}

TEST(ParseMultiFile, WalksEntriesAndReadsIdsAsStored) {
  const std::vector<uint8_t> file = multi_start(4)
                                        .u8(2)
                                        .u32(3)
                                        .u32(242107)
                                        .u8(0)
                                        .u8(3)
                                        .u32(9)
                                        .u32(1)
                                        .u32(9)  // out of order, repeated: kept as stored
                                        .u8(1)
                                        .u32(0xFFFFFFFF)
                                        .raw({7, 7, 7});  // after the last entry: never read
  const Result<MultiFile> multi = parse_multi_file(file);
  ASSERT_TRUE(multi.has_value()) << multi.error().report();
  EXPECT_EQ(multi->entry_offsets, (std::vector<uint32_t>{0, 9, 10, 23}));
  EXPECT_EQ(multi->body.data(), file.data() + 9);
  EXPECT_EQ(multi->body.size(), file.size() - 9);

  const std::vector<std::vector<uint32_t>> want = {{3, 242107}, {}, {9, 1, 9}, {0xFFFFFFFF}};
  for (uint32_t i = 0; i < want.size(); ++i) {
    const Result<std::vector<uint32_t>> ids = multi_entry_ids(multi->body, multi->entry_offsets, i);
    ASSERT_TRUE(ids.has_value()) << i << ": " << ids.error().report();
    EXPECT_EQ(*ids, want[i]) << i;
  }
  EXPECT_EQ(multi_entry_ids(multi->body, multi->entry_offsets, 4).error().report(),
            "multi index 4 out of range");
  EXPECT_EQ(multi_entry_ids(multi->body, multi->entry_offsets, 0xFFFFFFFF).error().report(),
            "multi index 4294967295 out of range");
}

TEST(MultiEntryIds, RejectsATableThatDoesNotFitTheBody) {
  const std::vector<uint8_t> body = ByteBuilder().u8(2).u32(1).u32(2);
  struct Case {
    std::vector<uint32_t> offsets;
    uint32_t index;
    const char* report;
  };
  const Case cases[] = {
      {{}, 0, "multi index 0 out of range"},
      {{0, 9}, 1, "truncated multi entry"},
      {{0, 100}, 1, "truncated multi entry"},
      {{5}, 0, "truncated multi ids"},  // byte 5 reads as a count of 2
  };
  for (const Case& c : cases) {
    const Result<std::vector<uint32_t>> ids = multi_entry_ids(body, c.offsets, c.index);
    ASSERT_FALSE(ids.has_value()) << c.report;
    EXPECT_EQ(ids.error().report(), c.report);
  }
}

// Each prefix is copied into a buffer of its own size, so that a read past
// the end shows under the address sanitizer.
TEST(ParseMultiFile, EveryCutOfAValidFileFails) {
  const std::vector<uint8_t> file = multi_start(3).u8(2).u32(1).u32(2).u8(0).u8(1).u32(7);
  ASSERT_TRUE(parse_multi_file(file).has_value());
  for (std::size_t n = 0; n < file.size(); ++n) {
    const std::vector<uint8_t> cut(file.begin(), file.begin() + n);
    const Result<MultiFile> multi = parse_multi_file(cut);
    ASSERT_FALSE(multi.has_value()) << n;
    const std::string want = n < 9                            ? "truncated multi header"
                             : (n == 9 || n == 18 || n == 19) ? "truncated multi entry header"
                                                              : "truncated multi entry body";
    EXPECT_EQ(multi.error().report(), want) << n;
  }
}

}  // namespace
}  // namespace vortelo

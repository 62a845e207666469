#include "format/glosses_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/byte_builder.h"

namespace vortelo {
namespace {

using test::ByteBuilder;

ByteBuilder bank_start(unsigned name_count) {
  ByteBuilder b;
  b.text("VRTB").u8(1).u8(name_count);
  return b;
}

struct BadBank {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* report;
};

TEST(ParseGlossesHeader, RejectsEachMalformedBankWithItsMessage) {
  const BadBank cases[] = {
      {"empty", {}, "truncated header"},
      {"three bytes of magic", ByteBuilder().text("VRT"), "truncated header"},
      {"short and wrong still truncated", ByteBuilder().text("XY"), "truncated header"},
      {"wrong magic", ByteBuilder().text("VRTA"), "bad magic"},
      {"wrong magic, long", ByteBuilder().text("VRTM").u8(1).u8(0).u32(0).u32(0), "bad magic"},
      {"only magic", ByteBuilder().text("VRTB"), "truncated header"},
      {"version 2, nothing after", ByteBuilder().text("VRTB").u8(2), "unsupported version 2"},
      {"version 0", ByteBuilder().text("VRTB").u8(0).u8(0), "unsupported version 0"},
      {"version 255", ByteBuilder().text("VRTB").u8(255), "unsupported version 255"},
      {"no name count", ByteBuilder().text("VRTB").u8(1), "truncated header"},
      {"no name length", bank_start(1), "truncated header"},
      {"name cut short", bank_start(1).u8(4).text("nou"), "truncated header"},
      {"second name missing", bank_start(2).short_text("noun"), "truncated header"},
      {"name 0xFF", bank_start(1).u8(1).u8(0xFF).u32(0).u32(0),
       "bad utf8 in pos table\n\nCaused by:\n    invalid utf-8 sequence of 1 bytes from index 0"},
      {"index counts from the name",
       bank_start(2).short_text("noun").u8(3).raw({'a', 'b', 0xC3}).u32(0).u32(0),
       "bad utf8 in pos table\n\nCaused by:\n    incomplete utf-8 byte sequence from index 2"},
      {"bad name before truncation", bank_start(2).u8(1).u8(0x80),
       "bad utf8 in pos table\n\nCaused by:\n    invalid utf-8 sequence of 1 bytes from index 0"},
      {"no plain size", bank_start(0).raw({1, 2, 3}), "truncated header"},
      {"no frame length", bank_start(0).u32(7).raw({0, 0, 0}), "truncated header"},
      {"frame longer than the rest", bank_start(0).u32(7).u32(3).raw({1, 2}), "truncated header"},
      {"frame length near 2^32", bank_start(0).u32(7).u32(0xFFFFFFFF).raw({1}), "truncated header"},
  };
  for (const BadBank& c : cases) {
    const Result<GlossesHeader> header = parse_glosses_header(c.bytes);
    ASSERT_FALSE(header.has_value()) << c.what;
    EXPECT_EQ(header.error().report(), c.report) << c.what;
  }
}

TEST(ParseGlossesHeader, ReadsNamesFrameAndPlainSizeAsViewsIntoTheBank) {
  const std::vector<uint8_t> bank = bank_start(3)
                                        .short_text("noun")
                                        .short_text("")
                                        .short_text("välimerkki")
                                        .u32(11057562)
                                        .u32(3)
                                        .raw({0xAA, 0xBB, 0xCC})
                                        .raw({0xFF, 0xFF});  // never read
  const Result<GlossesHeader> header = parse_glosses_header(bank);
  ASSERT_TRUE(header.has_value()) << header.error().report();
  EXPECT_EQ(header->pos_names, (std::vector<std::string_view>{"noun", "", "välimerkki"}));
  EXPECT_EQ(header->plain_size, 11057562u);
  ASSERT_EQ(header->frame.size(), 3u);
  EXPECT_EQ(header->frame.data(), bank.data() + bank.size() - 5);
  EXPECT_EQ(header->pos_names[0].data(), reinterpret_cast<const char*>(bank.data() + 7));
}

TEST(ParseGlossesHeader, NoNamesAndEmptyFrame) {
  const std::vector<uint8_t> bank = bank_start(0).u32(0x01020304).u32(0);
  const Result<GlossesHeader> header = parse_glosses_header(bank);
  ASSERT_TRUE(header.has_value()) << header.error().report();
  EXPECT_TRUE(header->pos_names.empty());
  EXPECT_EQ(header->plain_size, 0x01020304u);  // read at offset 6
  EXPECT_TRUE(header->frame.empty());
}

TEST(NeedHeaderBytes, FailsOnlyPastTheEnd) {
  const std::vector<uint8_t> bank(10, 0);
  EXPECT_TRUE(need_header_bytes(bank, 0, 10).has_value());
  EXPECT_TRUE(need_header_bytes(bank, 10, 0).has_value());
  EXPECT_EQ(need_header_bytes(bank, 7, 4).error().report(), "truncated header");
  EXPECT_EQ(need_header_bytes(bank, 10, 0xFFFFFFFF).error().report(), "truncated header");
  EXPECT_EQ(need_header_bytes(bank, 11, 0).error().report(), "truncated header");
  EXPECT_EQ(need_header_bytes(bank, 2, UINT64_MAX).error().report(), "truncated header");
}

// Each prefix is copied into a buffer of its own size, so that a read past
// the end shows under the address sanitizer.
TEST(ParseGlossesHeader, EveryCutOfAValidBankIsATruncatedHeader) {
  const std::vector<uint8_t> bank =
      bank_start(2).short_text("noun").short_text("äänne").u32(9).u32(4).raw({1, 2, 3, 4});
  ASSERT_TRUE(parse_glosses_header(bank).has_value());
  for (std::size_t n = 0; n < bank.size(); ++n) {
    const std::vector<uint8_t> cut(bank.begin(), bank.begin() + n);
    const Result<GlossesHeader> header = parse_glosses_header(cut);
    ASSERT_FALSE(header.has_value()) << n;
    EXPECT_EQ(header.error().report(), "truncated header") << n;
  }
}

}  // namespace
}  // namespace vortelo

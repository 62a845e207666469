#include "format/gloss_record.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/byte_builder.h"

namespace vortelo {
namespace {

using test::ByteBuilder;

// The first names of the shipped table and 24 in all, so that index 24 is
// the first out of range.
std::vector<std::string_view> shipped_names() {
  std::vector<std::string_view> names = {"noun", "verb", "adj", "name"};
  while (names.size() < 24) names.push_back("other");
  return names;
}

struct BadRecord {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* report;
};

TEST(ParseGlossRecord, RejectsEachMalformedRecordWithItsMessage) {
  const BadRecord cases[] = {
      {"empty", {}, "empty buffer"},
      {"no pos index", ByteBuilder().raw({1}), "truncated record"},
      {"no meaning count", ByteBuilder().raw({1, 0}), "truncated record"},
      {"bad pos, count missing", ByteBuilder().raw({1, 24}), "truncated record"},
      {"pos 24 of 24", ByteBuilder().raw({1, 24, 0}), "pos_idx 24 out of range"},
      {"pos 255", ByteBuilder().raw({1, 255, 1, 1, 0, 'a'}), "pos_idx 255 out of range"},
      {"second sense missing", ByteBuilder().raw({2, 0, 0}), "truncated record"},
      {"second sense bad pos", ByteBuilder().raw({2, 0, 0, 30, 0}), "pos_idx 30 out of range"},
      {"no meaning length", ByteBuilder().raw({1, 0, 1}), "truncated meaning length"},
      {"half a meaning length", ByteBuilder().raw({1, 0, 1, 5}), "truncated meaning length"},
      {"meaning cut short", ByteBuilder().raw({1, 0, 1, 5, 0, 'a'}), "truncated meaning bytes"},
      {"second meaning missing", ByteBuilder().raw({1, 0, 2}).long_text("a"),
       "truncated meaning length"},
      {"meaning not utf-8", ByteBuilder().raw({1, 0, 1, 3, 0, 'a', 0xED, 0x9F}),
       "bad utf8 in meaning\n\nCaused by:\n    incomplete utf-8 byte sequence from index 1"},
      {"index counts from the meaning",
       ByteBuilder().raw({1, 0, 2}).long_text("ok").u16(4).raw({'a', 'b', 0xE2, 0x28}),
       "bad utf8 in meaning\n\nCaused by:\n    invalid utf-8 sequence of 1 bytes from index 2"},
  };
  const std::vector<std::string_view> names = shipped_names();
  for (const BadRecord& c : cases) {
    const Result<GlossRecord> record = parse_gloss_record(c.bytes, names);
    ASSERT_FALSE(record.has_value()) << c.what;
    EXPECT_EQ(record.error().report(), c.report) << c.what;
    const Result<uint8_t> counted = gloss_record_sense_count(c.bytes, names.size());
    ASSERT_FALSE(counted.has_value()) << c.what;
    EXPECT_EQ(counted.error().report(), c.report) << c.what;
  }
}

// Counting the senses reads a record as decoding does: over every cut and
// every bit flip of a valid record, both succeed or fail together, with the
// same count and the same message.
TEST(GlossRecordSenseCount, AgreesWithDecodingOverDamagedRecords) {
  const std::vector<std::string_view> names = shipped_names();
  const std::vector<uint8_t> record = ByteBuilder()
                                          .raw({3, 1, 2})
                                          .long_text("juosta")
                                          .long_text("")
                                          .raw({23, 1})
                                          .long_text("ä")
                                          .raw({0, 0});
  std::vector<std::vector<uint8_t>> damaged;
  for (std::size_t n = 0; n <= record.size(); ++n)
    damaged.emplace_back(record.begin(), record.begin() + n);
  for (std::size_t at = 0; at < record.size(); ++at) {
    for (unsigned bit = 0; bit < 8; ++bit) {
      damaged.push_back(record);
      damaged.back()[at] ^= static_cast<uint8_t>(1u << bit);
    }
  }
  for (const std::vector<uint8_t>& bytes : damaged) {
    const Result<GlossRecord> decoded = parse_gloss_record(bytes, names);
    const Result<uint8_t> counted = gloss_record_sense_count(bytes, names.size());
    ASSERT_EQ(counted.has_value(), decoded.has_value());
    if (decoded) {
      EXPECT_EQ(*counted, decoded->entry.senses.size());
    } else {
      EXPECT_EQ(counted.error().report(), decoded.error().report());
    }
  }
}

TEST(ParseGlossRecord, NoNamesMakesEveryIndexOutOfRange) {
  const std::vector<uint8_t> bytes = ByteBuilder().raw({1, 0, 0});
  EXPECT_EQ(parse_gloss_record(bytes, std::vector<std::string_view>{}).error().report(),
            "pos_idx 0 out of range");
}

struct GoodRecord {
  const char* what;
  std::vector<uint8_t> bytes;
  Entry entry;
  uint64_t consumed;
};

TEST(ParseGlossRecord, DecodesSensesAndStopsAtTheRecordsEnd) {
  const GoodRecord cases[] = {
      {"no senses", ByteBuilder().raw({0}), Entry{}, 1},
      {"no senses, more bytes after", ByteBuilder().raw({0, 1, 0, 1}), Entry{}, 1},
      {"one meaning", ByteBuilder().raw({1, 0, 1, 1, 0, 'a'}), Entry{{{"noun", {"a"}}}}, 6},
      {"sense without meanings and an empty meaning",
       ByteBuilder().raw({2, 1, 0, 3, 2}).long_text("").long_text("talo"),
       Entry{{{"verb", {}}, {"name", {"", "talo"}}}}, 13},
      {"trailing garbage ignored",
       ByteBuilder().raw({1, 2, 1}).long_text("hyvä").raw({0xFF, 0xFF, 0xFF}),
       Entry{{{"adj", {"hyvä"}}}}, 10},
  };
  const std::vector<std::string_view> names = shipped_names();
  for (const GoodRecord& c : cases) {
    const Result<GlossRecord> record = parse_gloss_record(c.bytes, names);
    ASSERT_TRUE(record.has_value()) << c.what << ": " << record.error().report();
    EXPECT_EQ(record->entry, c.entry) << c.what;
    EXPECT_EQ(record->consumed, c.consumed) << c.what;
  }
}

TEST(ParseGlossRecord, RecordsBackToBackAreFoundByConsumed) {
  const std::vector<std::string> names = {"noun", "verb"};
  std::vector<uint8_t> area =
      ByteBuilder().raw({1, 1, 1}).long_text("to run").raw({1, 0, 2}).long_text("house").long_text(
          std::string(300, 'x'));
  const Result<GlossRecord> first = parse_gloss_record(area, names);
  ASSERT_TRUE(first.has_value());
  const Result<GlossRecord> second =
      parse_gloss_record(std::span<const uint8_t>(area).subspan(first->consumed), names);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(first->consumed + second->consumed, area.size());
  EXPECT_EQ(second->entry.senses.at(0).meanings.at(1).size(), 300u);
  EXPECT_EQ(second->entry.senses.at(0).pos, "noun");
}

// Each prefix is copied into a buffer of its own size, so that a read past
// the end shows under the address sanitizer.
TEST(ParseGlossRecord, EveryCutOfAValidRecordFails) {
  const std::vector<std::string_view> names = shipped_names();
  const std::vector<uint8_t> record =
      ByteBuilder().raw({2, 1, 2}).long_text("juosta").long_text("").raw({3, 1}).long_text("ä");
  ASSERT_EQ(parse_gloss_record(record, names)->consumed, record.size());
  for (std::size_t n = 0; n < record.size(); ++n) {
    const std::vector<uint8_t> cut(record.begin(), record.begin() + n);
    const Result<GlossRecord> decoded = parse_gloss_record(cut, names);
    ASSERT_FALSE(decoded.has_value()) << n;
    EXPECT_EQ(decoded.error().cause(), nullptr) << n << ": " << decoded.error().report();
  }
}

}  // namespace
}  // namespace vortelo

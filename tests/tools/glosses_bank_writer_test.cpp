#include "tools/writers/glosses_bank_writer.h"

#include <gtest/gtest.h>
// The frame header reader is in the static-only part of the API.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>

#include <string>
#include <vector>

#include "format/gloss_record.h"
#include "format/glosses_header.h"

namespace vortelo {
namespace {

const std::vector<std::string> NAMES = {"noun", "verb", "", "adj"};

std::vector<BankRecord> sample_records() {
  return {
      {{{0, {"house", "home"}}}},
      {},
      {{{1, {"to run"}}, {3, {""}}, {2, {}}}},
      {{{0, {std::string(65535, 'x')}}}},
      {{{3, {"hyvä", "kaunis ja ääretön"}}}},
  };
}

Entry entry_of(const BankRecord& record) {
  Entry entry;
  for (const BankSense& s : record.senses) entry.senses.push_back({NAMES[s.pos_index], s.meanings});
  return entry;
}

TEST(GlossesBankWriter, BankReadsBackRecordByRecord) {
  const std::vector<BankRecord> records = sample_records();
  const Result<GlossesBank> bank = write_glosses_bank(NAMES, records, 3);
  ASSERT_TRUE(bank.has_value()) << bank.error().report();

  const Result<GlossesHeader> header = parse_glosses_header(bank->bytes);
  ASSERT_TRUE(header.has_value()) << header.error().report();
  EXPECT_EQ(header->pos_names, (std::vector<std::string_view>{"noun", "verb", "", "adj"}));
  // The frame runs exactly to the end of the bank.
  EXPECT_EQ(header->frame.data() + header->frame.size(), bank->bytes.data() + bank->bytes.size());

  ZSTD_frameHeader frame_header;
  ASSERT_EQ(ZSTD_getFrameHeader(&frame_header, header->frame.data(), header->frame.size()), 0u);
  EXPECT_EQ(frame_header.frameContentSize, header->plain_size);
  EXPECT_EQ(frame_header.checksumFlag, 0u);
  EXPECT_EQ(frame_header.dictID, 0u);

  std::vector<uint8_t> area(header->plain_size);
  ASSERT_EQ(ZSTD_decompress(area.data(), area.size(), header->frame.data(), header->frame.size()),
            area.size());

  ASSERT_EQ(bank->record_offsets.size(), records.size());
  uint64_t expected_offset = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(bank->record_offsets[i], expected_offset) << i;
    const Result<GlossRecord> record = parse_gloss_record(
        std::span<const uint8_t>(area).subspan(bank->record_offsets[i]), header->pos_names);
    ASSERT_TRUE(record.has_value()) << i << ": " << record.error().report();
    EXPECT_EQ(record->entry, entry_of(records[i])) << i;
    expected_offset += record->consumed;
  }
  EXPECT_EQ(expected_offset, header->plain_size);
}

TEST(GlossesBankWriter, RefusesWhatTheLayoutCannotHold) {
  struct Case {
    const char* what;
    BankRecord record;
    const char* report;
  };
  const Case cases[] = {
      {"pos index", {{{4, {"a"}}}}, "sense 0: POS index 4 out of range"},
      {"too many senses",
       {std::vector<BankSense>(256, BankSense{0, {}})},
       "256 senses; a record holds at most 255"},
      {"too many meanings",
       {{{0, std::vector<std::string>(256, "m")}}},
       "sense 0: 256 meanings; a sense holds at most 255"},
      {"meaning too long",
       {{{0, {"ok"}}, {1, {"a", std::string(65536, 'x')}}}},
       "sense 1, meaning 1: longer than 65535 bytes"},
      {"meaning not utf-8",
       {{{0, {"ok\xC3"}}}},
       "sense 0, meaning 0\n\nCaused by:\n    incomplete utf-8 byte sequence from index 2"},
  };
  Result<GlossesBankWriter> writer = GlossesBankWriter::create(NAMES);
  ASSERT_TRUE(writer.has_value());
  ASSERT_EQ(writer->add({{{0, {"kept"}}}}), 0u);
  const std::vector<uint8_t> before = writer->record_area();
  for (const Case& c : cases) {
    const Result<uint64_t> offset = writer->add(c.record);
    ASSERT_FALSE(offset.has_value()) << c.what;
    EXPECT_EQ(offset.error().report(), c.report) << c.what;
    EXPECT_EQ(writer->record_area(), before) << c.what << ": a refused record adds nothing";
  }

  EXPECT_EQ(GlossesBankWriter::create(std::vector<std::string>(256, "n")).error().report(),
            "256 POS names; a bank holds at most 255");
  EXPECT_EQ(GlossesBankWriter::create({"noun", std::string(256, 'n')}).error().report(),
            "POS name 1 is longer than 255 bytes");
  EXPECT_EQ(GlossesBankWriter::create({"\xFF"}).error().report(),
            "POS name 0\n\nCaused by:\n    invalid utf-8 sequence of 1 bytes from index 0");
  EXPECT_EQ(writer->finish(100).error().report(), "compression level 100 out of range");
}

TEST(AssembleGlossesBank, KeepsRawPartsAsGiven) {
  const std::vector<std::string> names = {"\xFF", ""};
  const std::vector<uint8_t> frame = {1, 2, 3};
  const Result<std::vector<uint8_t>> bank = assemble_glosses_bank(names, 77, frame);
  ASSERT_TRUE(bank.has_value());
  EXPECT_EQ(*bank, (std::vector<uint8_t>{'V', 'R', 'T', 'B', 1, 2, 1, 0xFF, 0, 77,
                                         0,   0,   0,   3,   0, 0, 0, 1,    2, 3}));
}

}  // namespace
}  // namespace vortelo

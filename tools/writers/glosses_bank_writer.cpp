#include "tools/writers/glosses_bank_writer.h"

#include <zstd.h>

#include <limits>
#include <memory>
#include <string>

#include "text/utf8_validate.h"
#include "tools/writers/le_append.h"

namespace vortelo {

namespace {

constexpr std::size_t MAX_COUNT = 255;
constexpr std::size_t MAX_MEANING_LENGTH = 65535;
constexpr uint64_t MAX_SIZE32 = std::numeric_limits<uint32_t>::max();

std::string where(std::size_t sense, std::size_t meaning) {
  return "sense " + std::to_string(sense) + ", meaning " + std::to_string(meaning);
}

}  // namespace

Result<GlossesBankWriter> GlossesBankWriter::create(std::vector<std::string> pos_names) {
  if (pos_names.size() > MAX_COUNT) {
    return fail(std::to_string(pos_names.size()) + " POS names; a bank holds at most 255");
  }
  for (std::size_t i = 0; i < pos_names.size(); ++i) {
    if (pos_names[i].size() > MAX_COUNT) {
      return fail("POS name " + std::to_string(i) + " is longer than 255 bytes");
    }
    if (std::optional<Error> bad = utf8_error(pos_names[i])) {
      return std::unexpected(std::move(*bad).context("POS name " + std::to_string(i)));
    }
  }
  return GlossesBankWriter(std::move(pos_names));
}

Result<uint64_t> GlossesBankWriter::add(const BankRecord& record) {
  if (record.senses.size() > MAX_COUNT) {
    return fail(std::to_string(record.senses.size()) + " senses; a record holds at most 255");
  }
  uint64_t size = 1;
  for (std::size_t s = 0; s < record.senses.size(); ++s) {
    const BankSense& sense = record.senses[s];
    if (sense.pos_index >= pos_names_.size()) {
      return fail("sense " + std::to_string(s) + ": POS index " + std::to_string(sense.pos_index) +
                  " out of range");
    }
    if (sense.meanings.size() > MAX_COUNT) {
      return fail("sense " + std::to_string(s) + ": " + std::to_string(sense.meanings.size()) +
                  " meanings; a sense holds at most 255");
    }
    size += 2;
    for (std::size_t m = 0; m < sense.meanings.size(); ++m) {
      const std::string& text = sense.meanings[m];
      if (text.size() > MAX_MEANING_LENGTH) {
        return fail(where(s, m) + ": longer than 65535 bytes");
      }
      if (std::optional<Error> bad = utf8_error(text)) {
        return std::unexpected(std::move(*bad).context(where(s, m)));
      }
      size += 2 + text.size();
    }
  }
  // plain_size is 32-bit, so the whole area must stay below 4 GiB.
  const uint64_t offset = area_.size();
  if (offset + size > MAX_SIZE32) return fail("record area would pass 4 GiB");

  append_u8(area_, record.senses.size());
  for (const BankSense& sense : record.senses) {
    append_u8(area_, sense.pos_index);
    append_u8(area_, sense.meanings.size());
    for (const std::string& text : sense.meanings) {
      append_u16_le(area_, text.size());
      append_bytes(area_, text);
    }
  }
  return offset;
}

Result<std::vector<uint8_t>> GlossesBankWriter::finish(int level) const {
  Result<std::vector<uint8_t>> frame = compress_frame(area_, level);
  if (!frame) return std::unexpected(std::move(frame.error()));
  return assemble_glosses_bank(pos_names_, static_cast<uint32_t>(area_.size()), *frame);
}

Result<GlossesBank> write_glosses_bank(std::vector<std::string> pos_names,
                                       std::span<const BankRecord> records, int level) {
  Result<GlossesBankWriter> writer = GlossesBankWriter::create(std::move(pos_names));
  if (!writer) return std::unexpected(std::move(writer.error()));
  GlossesBank bank;
  bank.record_offsets.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    Result<uint64_t> offset = writer->add(records[i]);
    if (!offset)
      return std::unexpected(std::move(offset.error()).context("record " + std::to_string(i)));
    bank.record_offsets.push_back(*offset);
  }
  Result<std::vector<uint8_t>> bytes = writer->finish(level);
  if (!bytes) return std::unexpected(std::move(bytes.error()));
  bank.bytes = std::move(*bytes);
  return bank;
}

Result<std::vector<uint8_t>> compress_frame(std::span<const uint8_t> plain, int level) {
  if (level < ZSTD_minCLevel() || level > ZSTD_maxCLevel()) {
    return fail("compression level " + std::to_string(level) + " out of range");
  }
  const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> cctx(ZSTD_createCCtx(),
                                                                  &ZSTD_freeCCtx);
  if (!cctx) return fail("zstd: cannot create a compression context");
  for (const auto& [param, value] :
       {std::pair{ZSTD_c_compressionLevel, level}, std::pair{ZSTD_c_contentSizeFlag, 1},
        std::pair{ZSTD_c_checksumFlag, 0}, std::pair{ZSTD_c_dictIDFlag, 0}}) {
    const std::size_t rc = ZSTD_CCtx_setParameter(cctx.get(), param, value);
    if (ZSTD_isError(rc)) return fail(std::string("zstd: ") + ZSTD_getErrorName(rc));
  }
  std::vector<uint8_t> frame(ZSTD_compressBound(plain.size()));
  const std::size_t written =
      ZSTD_compress2(cctx.get(), frame.data(), frame.size(), plain.data(), plain.size());
  if (ZSTD_isError(written)) return fail(std::string("zstd: ") + ZSTD_getErrorName(written));
  frame.resize(written);
  return frame;
}

Result<std::vector<uint8_t>> assemble_glosses_bank(std::span<const std::string> pos_names,
                                                   uint32_t plain_size,
                                                   std::span<const uint8_t> frame) {
  if (pos_names.size() > MAX_COUNT) return fail("a bank holds at most 255 POS names");
  for (const std::string& name : pos_names) {
    if (name.size() > MAX_COUNT) return fail("a POS name holds at most 255 bytes");
  }
  if (frame.size() > MAX_SIZE32) return fail("a frame holds at most 4 GiB");
  std::vector<uint8_t> bank;
  append_bytes(bank, "VRTB");
  append_u8(bank, 1);
  append_u8(bank, pos_names.size());
  for (const std::string& name : pos_names) {
    append_u8(bank, name.size());
    append_bytes(bank, name);
  }
  append_u32_le(bank, plain_size);
  append_u32_le(bank, static_cast<uint32_t>(frame.size()));
  append_bytes(bank, frame);
  return bank;
}

}  // namespace vortelo

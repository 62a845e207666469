#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "error/error.h"

namespace vortelo {

// Level 19 gives the bank its 8 MiB window and a small frame; lower levels
// build faster.
inline constexpr int DEFAULT_BANK_COMPRESSION_LEVEL = 19;

// One sense to write: an index into the bank's POS names and its meanings.
struct BankSense {
  unsigned pos_index = 0;
  std::vector<std::string> meanings;
};

// The gloss record of one headword.
struct BankRecord {
  std::vector<BankSense> senses;
};

// Builds a glosses bank record by record: records are laid back to back in
// the order added (the headwords' key order), and each one's offset is the
// headword map's value for its headword.
class GlossesBankWriter {
 public:
  // Fails on more than 255 names, a name over 255 bytes or one that is not
  // UTF-8.
  static Result<GlossesBankWriter> create(std::vector<std::string> pos_names);

  // Appends a record and gives its offset in the record area. Fails, adding
  // nothing, on counts or lengths the layout cannot hold, a POS index out of
  // range, a meaning that is not UTF-8, or an area past 4 GiB.
  Result<uint64_t> add(const BankRecord& record);

  const std::vector<uint8_t>& record_area() const { return area_; }

  // The whole bank: header, POS names, plain size and one Zstandard frame
  // (content size stated, no checksum) at the given level.
  Result<std::vector<uint8_t>> finish(int level = DEFAULT_BANK_COMPRESSION_LEVEL) const;

 private:
  explicit GlossesBankWriter(std::vector<std::string> pos_names)
      : pos_names_(std::move(pos_names)) {}

  std::vector<std::string> pos_names_;
  std::vector<uint8_t> area_;
};

// A written bank and where each record starts in its record area.
struct GlossesBank {
  std::vector<uint8_t> bytes;
  std::vector<uint64_t> record_offsets;
};

// The bank of `records` in the order given.
Result<GlossesBank> write_glosses_bank(std::vector<std::string> pos_names,
                                       std::span<const BankRecord> records,
                                       int level = DEFAULT_BANK_COMPRESSION_LEVEL);

// One Zstandard frame of `plain`, with its content size.
Result<std::vector<uint8_t>> compress_frame(std::span<const uint8_t> plain, int level);

// A bank from its raw parts, none of them checked beyond what the layout can
// hold: lets tests state a wrong plain size, a foreign frame or names that
// are not UTF-8.
Result<std::vector<uint8_t>> assemble_glosses_bank(std::span<const std::string> pos_names,
                                                   uint32_t plain_size,
                                                   std::span<const uint8_t> frame);

}  // namespace vortelo

// Reads arbitrary bytes as a glosses bank header and as gloss records.
//
// When the input is a bank, its frame is taken as an uncompressed record
// area (decompression is the loader's business) and decoded with the
// bank's own names; otherwise the whole input is the record area and the
// names are those of the shipped bank. Records are decoded back to back,
// each from where the one before ended.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/gloss_record.h"
#include "format/glosses_header.h"
#include "format/le_bytes.h"
#include "fuzz/fuzz_support.h"
#include "text/utf8_validate.h"

namespace {

using vortelo::load_u32_le;
using vortelo::fuzz::is_one_of;
constexpr std::array<std::string_view, 24> SHIPPED_NAMES = {
    "noun", "verb",    "adj",      "name",     "adv",    "pron",  "phrase",    "num",
    "intj", "proverb", "suffix",   "postp",    "prefix", "conj",  "character", "contraction",
    "prep", "det",     "particle", "interfix", "symbol", "punct", "abbrev",    "devlog"};

constexpr size_t MAX_RECORDS = 1024;

// The size that the record layout gives for a decoded entry.
uint64_t record_size(const vortelo::Entry& entry) {
  uint64_t size = 1;
  for (const vortelo::GlossSense& sense : entry.senses) {
    size += 2;
    for (const std::string& meaning : sense.meanings) size += 2 + meaning.size();
  }
  return size;
}

void check_header(std::span<const uint8_t> bank, const vortelo::GlossesHeader& header) {
  // The names lie back to back from offset 6, each after its length byte,
  // and the plain size, the frame length and the frame follow them.
  size_t at = 6;
  for (const std::string_view name : header.pos_names) {
    FUZZ_CHECK(bank[at] == name.size());
    FUZZ_CHECK(name.data() == reinterpret_cast<const char*>(bank.data() + at + 1));
    FUZZ_CHECK(vortelo::is_utf8(name));
    at += 1 + name.size();
  }
  FUZZ_CHECK(header.pos_names.size() == bank[5]);
  FUZZ_CHECK(header.plain_size == load_u32_le(bank, at));
  FUZZ_CHECK(header.frame.size() == load_u32_le(bank, at + 4));
  FUZZ_CHECK(header.frame.data() == bank.data() + at + 8);
  FUZZ_CHECK(at + 8 + header.frame.size() <= bank.size());
}

template <class Name>
void check_record(const vortelo::GlossRecord& record, std::span<const uint8_t> bytes,
                  std::span<const Name> names) {
  FUZZ_CHECK(record.consumed >= 1 && record.consumed <= bytes.size());
  FUZZ_CHECK(record.consumed == record_size(record.entry));
  FUZZ_CHECK(record.entry.senses.size() == bytes[0]);
  for (const vortelo::GlossSense& sense : record.entry.senses) {
    FUZZ_CHECK(std::find(names.begin(), names.end(), sense.pos) != names.end());
    for (const std::string& meaning : sense.meanings) FUZZ_CHECK(vortelo::is_utf8(meaning));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);

  std::vector<std::string_view> names(SHIPPED_NAMES.begin(), SHIPPED_NAMES.end());
  std::span<const uint8_t> area = input;
  const auto header = vortelo::parse_glosses_header(input);
  if (header) {
    check_header(input, *header);
    names = header->pos_names;
    area = header->frame;
  } else {
    FUZZ_CHECK(is_one_of(
        header.error().message(),
        {"truncated header", "bad magic", "unsupported version ", "bad utf8 in pos table"}));
    // Only the UTF-8 failure carries a cause: the validation error.
    FUZZ_CHECK((header.error().cause() != nullptr) ==
               header.error().message().starts_with("bad utf8"));
  }
  const std::vector<std::string> owned_names(names.begin(), names.end());

  size_t at = 0;
  for (size_t n = 0; n < MAX_RECORDS; ++n) {
    const std::span<const uint8_t> rest = area.subspan(at);
    const auto record = vortelo::parse_gloss_record(rest, std::span<const std::string_view>(names));
    // Owned and viewed names are read alike.
    const auto again = vortelo::parse_gloss_record(rest, std::span<const std::string>(owned_names));
    FUZZ_CHECK(record.has_value() == again.has_value());
    if (!record) {
      FUZZ_CHECK(again.error().message() == record.error().message());
      FUZZ_CHECK(
          is_one_of(record.error().message(),
                    {"empty buffer", "truncated record", "pos_idx ", "truncated meaning length",
                     "truncated meaning bytes", "bad utf8 in meaning"}));
      FUZZ_CHECK((record.error().message() == "empty buffer") == rest.empty());
      FUZZ_CHECK((record.error().cause() != nullptr) ==
                 record.error().message().starts_with("bad utf8"));
      break;
    }
    FUZZ_CHECK(record->entry == again->entry && record->consumed == again->consumed);
    check_record(*record, rest, std::span<const std::string_view>(names));
    at += record->consumed;
  }
  return 0;
}

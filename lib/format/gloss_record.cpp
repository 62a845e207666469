#include "format/gloss_record.h"

#include <optional>

#include "format/le_bytes.h"
#include "text/utf8_validate.h"

namespace vortelo {

namespace {

template <class Name>
Result<GlossRecord> decode_record(std::span<const uint8_t> bytes, std::span<const Name> pos_names) {
  if (bytes.empty()) return fail("empty buffer");
  const uint64_t length = bytes.size();
  auto has = [length](uint64_t at, uint64_t count) { return at + count <= length; };

  const uint8_t sense_count = bytes[0];
  uint64_t at = 1;
  GlossRecord record;
  record.entry.senses.reserve(sense_count);
  for (unsigned s = 0; s < sense_count; ++s) {
    if (!has(at, 1)) return fail("truncated record");
    const uint8_t pos_index = bytes[at];
    // The meaning count must be there before the index is judged.
    if (!has(at + 1, 1)) return fail("truncated record");
    const uint8_t meaning_count = bytes[at + 1];
    if (pos_index >= pos_names.size()) {
      return fail("pos_idx " + std::to_string(pos_index) + " out of range");
    }
    at += 2;

    // Built in place: a failure below discards the whole record anyway.
    GlossSense& sense = record.entry.senses.emplace_back();
    sense.pos = pos_names[pos_index];
    sense.meanings.reserve(meaning_count);
    for (unsigned m = 0; m < meaning_count; ++m) {
      if (!has(at, 2)) return fail("truncated meaning length");
      const uint16_t text_length = load_u16_le(bytes, at);
      at += 2;
      if (!has(at, text_length)) return fail("truncated meaning bytes");
      const std::span<const uint8_t> text = bytes.subspan(at, text_length);
      if (std::optional<Error> bad = utf8_error(text)) {
        return std::unexpected(std::move(*bad).context("bad utf8 in meaning"));
      }
      sense.meanings.emplace_back(as_text(text));
      at += text_length;
    }
  }
  record.consumed = at;
  return record;
}

}  // namespace

Result<GlossRecord> parse_gloss_record(std::span<const uint8_t> bytes,
                                       std::span<const std::string_view> pos_names) {
  return decode_record(bytes, pos_names);
}

Result<GlossRecord> parse_gloss_record(std::span<const uint8_t> bytes,
                                       std::span<const std::string> pos_names) {
  return decode_record(bytes, pos_names);
}

}  // namespace vortelo

#include "format/gloss_record.h"

#include <optional>

#include "format/le_bytes.h"
#include "text/utf8_validate.h"

namespace vortelo {

namespace {

// What a record walk does with what it reads: a builder makes the entry, a
// checker only counts the senses, so that asking whether a record has any
// costs no allocation. Both walks make the same tests in the same order.
template <class Name>
struct EntryBuilder {
  std::span<const Name> pos_names;
  GlossRecord record;

  std::size_t pos_count() const { return pos_names.size(); }
  void begin(uint8_t sense_count) { record.entry.senses.reserve(sense_count); }
  void sense(uint8_t pos_index, uint8_t meaning_count) {
    // Built in place: a failure below discards the whole record anyway.
    GlossSense& built = record.entry.senses.emplace_back();
    built.pos = pos_names[pos_index];
    built.meanings.reserve(meaning_count);
  }
  void meaning(std::string_view text) { record.entry.senses.back().meanings.emplace_back(text); }
};

struct SenseCounter {
  std::size_t pos_names = 0;
  uint8_t senses = 0;

  std::size_t pos_count() const { return pos_names; }
  void begin(uint8_t sense_count) { senses = sense_count; }
  void sense(uint8_t, uint8_t) {}
  void meaning(std::string_view) {}
};

// Walks the record at the start of `bytes`; the number of bytes it occupies.
template <class Sink>
Result<uint64_t> walk_record(std::span<const uint8_t> bytes, Sink& sink) {
  if (bytes.empty()) return fail("empty buffer");
  const uint64_t length = bytes.size();
  auto has = [length](uint64_t at, uint64_t count) { return at + count <= length; };

  const uint8_t sense_count = bytes[0];
  uint64_t at = 1;
  sink.begin(sense_count);
  for (unsigned s = 0; s < sense_count; ++s) {
    if (!has(at, 1)) return fail("truncated record");
    const uint8_t pos_index = bytes[at];
    // The meaning count must be there before the index is judged.
    if (!has(at + 1, 1)) return fail("truncated record");
    const uint8_t meaning_count = bytes[at + 1];
    if (pos_index >= sink.pos_count()) {
      return fail("pos_idx " + std::to_string(pos_index) + " out of range");
    }
    at += 2;
    sink.sense(pos_index, meaning_count);
    for (unsigned m = 0; m < meaning_count; ++m) {
      if (!has(at, 2)) return fail("truncated meaning length");
      const uint16_t text_length = load_u16_le(bytes, at);
      at += 2;
      if (!has(at, text_length)) return fail("truncated meaning bytes");
      const std::span<const uint8_t> text = bytes.subspan(at, text_length);
      if (std::optional<Error> bad = utf8_error(text)) {
        return std::unexpected(std::move(*bad).context("bad utf8 in meaning"));
      }
      sink.meaning(as_text(text));
      at += text_length;
    }
  }
  return at;
}

template <class Name>
Result<GlossRecord> decode_record(std::span<const uint8_t> bytes, std::span<const Name> pos_names) {
  EntryBuilder<Name> builder{pos_names, {}};
  Result<uint64_t> consumed = walk_record(bytes, builder);
  if (!consumed) return std::unexpected(std::move(consumed.error()));
  builder.record.consumed = *consumed;
  return std::move(builder.record);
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

Result<uint8_t> gloss_record_sense_count(std::span<const uint8_t> bytes, std::size_t pos_count) {
  SenseCounter counter{pos_count, 0};
  Result<uint64_t> consumed = walk_record(bytes, counter);
  if (!consumed) return std::unexpected(std::move(consumed.error()));
  return counter.senses;
}

}  // namespace vortelo

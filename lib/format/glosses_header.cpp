#include "format/glosses_header.h"

#include <algorithm>
#include <optional>
#include <string>

#include "format/le_bytes.h"
#include "text/utf8_validate.h"

namespace vortelo {

namespace {

constexpr uint8_t BANK_MAGIC[4] = {'V', 'R', 'T', 'B'};
constexpr uint8_t BANK_VERSION = 1;

}  // namespace

Result<void> need_header_bytes(std::span<const uint8_t> bank, uint64_t offset, uint64_t count) {
  // Written so that no sum can wrap, whatever the caller passes.
  if (offset > bank.size() || count > bank.size() - offset) return fail("truncated header");
  return {};
}

Result<GlossesHeader> parse_glosses_header(std::span<const uint8_t> bank) {
  if (auto ok = need_header_bytes(bank, 0, 4); !ok) return std::unexpected(ok.error());
  if (!std::equal(BANK_MAGIC, BANK_MAGIC + 4, bank.begin())) return fail("bad magic");

  if (auto ok = need_header_bytes(bank, 4, 1); !ok) return std::unexpected(ok.error());
  if (bank[4] != BANK_VERSION) return fail("unsupported version " + std::to_string(bank[4]));

  if (auto ok = need_header_bytes(bank, 5, 1); !ok) return std::unexpected(ok.error());
  const uint8_t name_count = bank[5];

  GlossesHeader header;
  header.pos_names.reserve(name_count);
  uint64_t at = 6;
  for (unsigned i = 0; i < name_count; ++i) {
    if (auto ok = need_header_bytes(bank, at, 1); !ok) return std::unexpected(ok.error());
    const uint8_t length = bank[at];
    if (auto ok = need_header_bytes(bank, at + 1, length); !ok) {
      return std::unexpected(ok.error());
    }
    const std::span<const uint8_t> name = bank.subspan(at + 1, length);
    if (std::optional<Error> bad = utf8_error(name)) {
      return std::unexpected(std::move(*bad).context("bad utf8 in pos table"));
    }
    header.pos_names.push_back(as_text(name));
    at += 1 + length;
  }

  if (auto ok = need_header_bytes(bank, at, 4); !ok) return std::unexpected(ok.error());
  header.plain_size = load_u32_le(bank, at);
  if (auto ok = need_header_bytes(bank, at + 4, 4); !ok) return std::unexpected(ok.error());
  const uint32_t frame_length = load_u32_le(bank, at + 4);
  if (auto ok = need_header_bytes(bank, at + 8, frame_length); !ok) {
    return std::unexpected(ok.error());
  }
  header.frame = bank.subspan(at + 8, frame_length);
  return header;
}

}  // namespace vortelo

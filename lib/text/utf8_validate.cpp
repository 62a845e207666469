#include "text/utf8_validate.h"

#include <cstring>
#include <string>

namespace vortelo {

namespace {

// Allowed range of the second byte for a lead byte, after the table of
// well-formed byte sequences in the Unicode Standard (ch. 3): the lead byte
// alone fixes it; every later byte is 80..BF.
struct LeadRule {
  uint8_t length;  // 0 for a byte that never starts a sequence
  uint8_t second_lo;
  uint8_t second_hi;
};

constexpr LeadRule lead_rule(uint8_t b) {
  if (b < 0x80) return {1, 0, 0};
  if (b < 0xC2) return {0, 0, 0};  // continuation bytes and overlong C0, C1
  if (b < 0xE0) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};  // no overlong three-byte forms
  if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (b < 0xF0) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};  // no overlong four-byte forms
  if (b < 0xF4) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
  return {0, 0, 0};
}

constexpr bool is_continuation(uint8_t b) {
  return b >= 0x80 && b <= 0xBF;
}

// True when the eight bytes at p are all ASCII.
bool ascii_word(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return (w & 0x8080808080808080ULL) == 0;
}

}  // namespace

std::optional<Utf8Fault> find_utf8_fault(std::span<const uint8_t> bytes) {
  const uint8_t* const data = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    // Dictionary text is mostly ASCII: skip it a word at a time.
    while (i + 8 <= n && ascii_word(data + i)) i += 8;
    if (i >= n) break;
    const uint8_t b = data[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    const LeadRule rule = lead_rule(b);
    if (rule.length == 0) return Utf8Fault{i, 1, false};
    // Walk the bytes that continue the maximal subpart; the first one that
    // does not fit ends it.
    std::size_t matched = 1;
    while (matched < rule.length) {
      if (i + matched >= n) return Utf8Fault{i, 0, true};
      const uint8_t c = data[i + matched];
      const bool fits =
          matched == 1 ? (c >= rule.second_lo && c <= rule.second_hi) : is_continuation(c);
      if (!fits) return Utf8Fault{i, matched, false};
      ++matched;
    }
    i += rule.length;
  }
  return std::nullopt;
}

Error utf8_fault_error(const Utf8Fault& fault) {
  if (fault.incomplete) {
    return Error("incomplete utf-8 byte sequence from index " + std::to_string(fault.index));
  }
  return Error("invalid utf-8 sequence of " + std::to_string(fault.length) + " bytes from index " +
               std::to_string(fault.index));
}

std::optional<Error> utf8_error(std::span<const uint8_t> bytes) {
  const std::optional<Utf8Fault> fault = find_utf8_fault(bytes);
  if (!fault) return std::nullopt;
  return utf8_fault_error(*fault);
}

std::optional<Error> utf8_error(std::string_view text) {
  return utf8_error(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool is_utf8(std::span<const uint8_t> bytes) {
  return !find_utf8_fault(bytes).has_value();
}

bool is_utf8(std::string_view text) {
  return is_utf8(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace vortelo

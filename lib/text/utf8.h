#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/byte_blocks.h"

namespace vortelo {

struct Utf8Char {
  char32_t cp = 0;
  // 0 when the bytes at the position start no valid character.
  std::size_t length = 0;
  // With length 0: the bytes up to the end of the text are a valid start of
  // a longer character, so more bytes may complete it.
  bool truncated = false;
  // With length 0 and not truncated: the bytes of the maximal subpart, the
  // longest start of a well-formed sequence (1 to 3), that a reader skips.
  std::size_t fault_length = 0;
};

// What a lead byte allows, after the table of well-formed byte sequences in
// the Unicode Standard (ch. 3): the sequence's length and the range of its
// second byte; every later byte is 80..BF.
struct Utf8Lead {
  unsigned char length = 0;  // 0 for a byte that never starts a sequence
  unsigned char second_lo = 0x80;
  unsigned char second_hi = 0xBF;
};

constexpr Utf8Lead utf8_lead(unsigned char b) {
  if (b < 0x80) return {1};
  if (b < 0xC2) return {0};  // continuation bytes and overlong C0, C1
  if (b < 0xE0) return {2};
  if (b == 0xE0) return {3, 0xA0, 0xBF};  // no overlong three-byte forms
  if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (b < 0xF0) return {3};
  if (b == 0xF0) return {4, 0x90, 0xBF};  // no overlong four-byte forms
  if (b < 0xF4) return {4};
  if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
  return {0};
}

// The character at `pos` (< text.size()), checked against the end of the
// text, overlong forms, surrogates and values past U+10FFFF. Inline: text
// walks of every keystroke run it per character.
inline Utf8Char decode_utf8(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) return {b0, 1};
  const Utf8Lead lead = utf8_lead(b0);
  if (lead.length == 0) return {0, 0, false, 1};
  // The payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4.
  char32_t cp = b0 & (0x7Fu >> lead.length);
  const std::size_t available = text.size() - pos;
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (i >= available) return {0, 0, true};
    const unsigned char b = byte(pos + i);
    const bool fits = i == 1 ? (b >= lead.second_lo && b <= lead.second_hi) : (b & 0xC0) == 0x80;
    if (!fits) return {0, 0, false, i};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, lead.length};
}

// The position of the first byte at or after `pos` that is not ASCII, or the
// text's length. Dictionary texts are mostly ASCII, so it looks at sixteen
// bytes at a time.
inline std::size_t skip_ascii(std::string_view text, std::size_t pos) {
  return find_marked_byte<non_ascii_marks>(text, pos);
}

// The start of the character that holds byte `pos` (< text.size()) of a
// valid UTF-8 text: `pos` moved back over continuation bytes.
inline std::size_t char_start(std::string_view text, std::size_t pos) {
  while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
  return pos;
}

// The start of the character that ends the text, or 0 for an empty one.
inline std::size_t last_char_start(std::string_view text) {
  return text.empty() ? 0 : char_start(text, text.size() - 1);
}

// Appends the UTF-8 form of a code point.
inline void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

inline std::string encode_utf8(char32_t cp) {
  std::string out;
  append_utf8(out, cp);
  return out;
}

// One character of a text and the bytes it takes.
struct DecodedChar {
  char32_t code_point = 0;
  std::size_t length = 0;  // 1 to 4
};

// Decodes the character that starts at byte `pos` (which must be below the
// text's length). Texts here are validated UTF-8; should a stray byte occur
// anyway, it stands for itself as one character (U+FFFD, one byte) so that
// walks always advance and never read past the end.
inline DecodedChar decode_char_at(std::string_view text, std::size_t pos) {
  const Utf8Char c = decode_utf8(text, pos);
  if (c.length == 0) return {U'\uFFFD', 1};
  return {c.cp, c.length};
}

// The number of characters (Unicode scalar values) of a text.
inline std::size_t count_chars(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += decode_char_at(text, pos).length) ++count;
  return count;
}

}  // namespace vortelo

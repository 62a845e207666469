#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vortelo {

struct Utf8Char {
  char32_t cp = 0;
  // 0 when the bytes at the position start no valid character.
  std::size_t length = 0;
  // With length 0: the bytes up to the end of the text are a valid start of
  // a longer character, so more bytes may complete it.
  bool truncated = false;
};

// The character at `pos` (< text.size()), checked against the end of the
// text, overlong forms, surrogates and values past U+10FFFF. Inline: text
// walks of every keystroke run it per character.
inline Utf8Char decode_utf8(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) return {b0, 1, false};
  std::size_t length = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {};
  }
  const std::size_t available = text.size() - pos;
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= available) return {0, 0, true};
    const unsigned char b = byte(pos + i);
    if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return {};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, length, false};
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

#pragma once

#include <cstddef>
#include <string_view>

#include "tui/utf8.h"

namespace vortelo {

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
  const tui::Utf8Char c = tui::decode_utf8(text, pos);
  if (c.length == 0) return {U'\uFFFD', 1};
  return {c.cp, c.length};
}

using tui::append_utf8;

// The number of characters (Unicode scalar values) of a text.
inline std::size_t count_chars(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += decode_char_at(text, pos).length) ++count;
  return count;
}

}  // namespace vortelo

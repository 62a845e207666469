#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vortelo::tui {

struct Utf8Char {
  char32_t cp = 0;
  // 0 when the bytes at the position start no valid character.
  std::size_t length = 0;
  // With length 0: the bytes up to the end of the text are a valid start of
  // a longer character, so more bytes may complete it.
  bool truncated = false;
};

// The character at `pos` (< text.size()), checked against the end of the
// text, overlong forms, surrogates and values past U+10FFFF.
Utf8Char decode_utf8(std::string_view text, std::size_t pos);

std::string encode_utf8(char32_t cp);

}  // namespace vortelo::tui

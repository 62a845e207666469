#include "text/tokenize.h"

#include "text/utf8.h"
#include "text/white_space.h"

namespace vortelo {
namespace {

// The ASCII white space: tab to carriage return, and the space.
bool is_ascii_white_space(unsigned char b) {
  return b == ' ' || (b >= 0x09 && b <= 0x0D);
}

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  // Words and the spaces between them take a few bytes each, so this is
  // mostly the one allocation.
  tokens.reserve(text.size() / 4 + 1);
  constexpr std::size_t NO_WORD = std::string_view::npos;
  std::size_t word_start = NO_WORD;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto b = static_cast<unsigned char>(text[pos]);
    bool white = false;
    std::size_t length = 1;
    if (b < 0x80) {
      white = is_ascii_white_space(b);
    } else {
      const DecodedChar c = decode_char_at(text, pos);
      white = is_white_space(c.code_point);
      length = c.length;
    }
    if (white && word_start != NO_WORD) {
      tokens.push_back({word_start, pos, text.substr(word_start, pos - word_start)});
      word_start = NO_WORD;
    } else if (!white && word_start == NO_WORD) {
      word_start = pos;
    }
    pos += length;
  }
  if (word_start != NO_WORD) {
    tokens.push_back({word_start, text.size(), text.substr(word_start)});
  }
  return tokens;
}

}  // namespace vortelo

#include "text/tokenize.h"

#include "text/byte_blocks.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace vortelo {
namespace {

// The ASCII white space: tab to carriage return, and the space.
bool is_ascii_white_space(unsigned char b) {
  return b == ' ' || (b >= 0x09 && b <= 0x0D);
}

// The marks of the bytes a word can end at: those below '!', the ASCII white
// space among them, and those that are not ASCII. Adding 0x5F to the low
// seven bits sets the top bit exactly from 0x21 on, and carries into no
// other byte.
constexpr uint64_t break_marks(uint64_t block) {
  const uint64_t from_bang = (block & ~TOP_BITS) + 0x5F5F5F5F5F5F5F5FULL;
  return (block | ~from_bang) & TOP_BITS;
}

// The length of the white-space character at `pos`, or 0 for another one.
std::size_t white_space_length(std::string_view text, std::size_t pos) {
  const auto b = static_cast<unsigned char>(text[pos]);
  if (b < 0x80) return is_ascii_white_space(b) ? 1 : 0;
  const DecodedChar c = decode_char_at(text, pos);
  return is_white_space(c.code_point) ? c.length : 0;
}

// Where the word that holds `pos` ends: at the first white-space character
// after it, or the text's end. Runs of bytes that cannot end it are skipped
// a block at a time.
std::size_t word_end(std::string_view text, std::size_t pos) {
  while ((pos = find_marked_byte<break_marks>(text, pos)) < text.size()) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
      if (is_ascii_white_space(b)) return pos;
      ++pos;
    } else {
      const DecodedChar c = decode_char_at(text, pos);
      if (is_white_space(c.code_point)) return pos;
      pos += c.length;
    }
  }
  return pos;
}

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  // Words and the spaces between them take a few bytes each, so this is
  // mostly the one allocation.
  tokens.reserve(text.size() / 4 + 1);
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size()) {
      const std::size_t white = white_space_length(text, pos);
      if (white == 0) break;
      pos += white;
    }
    if (pos >= text.size()) break;
    const std::size_t start = pos;
    pos = word_end(text, pos);
    tokens.push_back({start, pos, text.substr(start, pos - start)});
  }
  return tokens;
}

}  // namespace vortelo

#include "text/tokenize.h"

#include <optional>

#include "text/utf8.h"
#include "text/white_space.h"

namespace vortelo {

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::optional<std::size_t> word_start;
  const auto close_word = [&](std::size_t end) {
    if (!word_start) return;
    tokens.push_back({*word_start, end, text.substr(*word_start, end - *word_start)});
    word_start.reset();
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const DecodedChar c = decode_char_at(text, pos);
    if (is_white_space(c.code_point)) {
      close_word(pos);
    } else if (!word_start) {
      word_start = pos;
    }
    pos += c.length;
  }
  close_word(text.size());
  return tokens;
}

}  // namespace vortelo

#include "core/phrase_key.h"

#include "core/lowercase.h"

namespace vortelo {
namespace {

bool is_trim_byte(char c) {
  return is_trim_char(static_cast<char32_t>(static_cast<unsigned char>(c)));
}

}  // namespace

std::size_t leading_trim_length(std::string_view word) {
  std::size_t n = 0;
  while (n < word.size() && is_trim_byte(word[n])) ++n;
  return n;
}

std::size_t trailing_trim_length(std::string_view word) {
  std::size_t n = 0;
  while (n < word.size() && is_trim_byte(word[word.size() - 1 - n])) ++n;
  return n;
}

std::string phrase_key(std::span<const std::string_view> words) {
  std::string key;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (i == 0) word.remove_prefix(leading_trim_length(word));
    if (i + 1 == words.size()) word.remove_suffix(trailing_trim_length(word));
    if (i > 0) key.push_back(' ');
    key += lowercase_word(word);
  }
  return key;
}

}  // namespace vortelo

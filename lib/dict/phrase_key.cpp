#include "dict/phrase_key.h"

#include "text/lowercase.h"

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

PhraseWindows::PhraseWindows(std::span<const std::string_view> words) {
  std::size_t bytes = 0;
  for (std::string_view w : words) bytes += w.size() + 1;
  // Lowercasing keeps the size of all but a few characters.
  lowered_.reserve(bytes);
  bounds_.reserve(words.size() + 1);
  bounds_.push_back(0);
  for (std::string_view w : words) {
    append_lowercase_word(lowered_, w);
    lowered_.push_back(' ');
    bounds_.push_back(lowered_.size());
  }
}

std::string_view PhraseWindows::first_of_many(std::size_t i) const {
  std::string_view w = middle(i);
  w.remove_prefix(leading_trim_length(w));
  return w;
}

std::string PhraseWindows::key(std::size_t i, std::size_t n) const {
  std::string key;
  key_into(i, n, key);
  return key;
}

void PhraseWindows::key_into(std::size_t i, std::size_t n, std::string& key) const {
  // The stretch from the first word's start to the last one's end holds the
  // words joined with one space; only its outer trim characters go. A lone
  // word's trailing ones are counted once its leading ones are gone.
  const std::string_view first = middle(i);
  const std::size_t lead = leading_trim_length(first);
  const std::string_view last = n == 1 ? first.substr(lead) : middle(i + n - 1);
  const std::size_t start = bounds_[i] + lead;
  const std::size_t end = bounds_[i + n] - 1 - trailing_trim_length(last);
  key.assign(lowered_, start, end - start);
}

}  // namespace vortelo

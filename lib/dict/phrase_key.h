#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vortelo {

// The punctuation trimmed from the edges of a phrase, and nothing else:
// typographic quotes, dashes, slashes, braces and the like stay.
inline constexpr char32_t TRIM_CHARS[] = {U'.', U',',  U';', U':', U'!', U'?',
                                          U'"', U'\'', U'(', U')', U'[', U']'};

constexpr bool is_trim_char(char32_t c) {
  for (char32_t t : TRIM_CHARS)
    if (t == c) return true;
  return false;
}

// Bytes of the run of trim characters at the start, and at the end, of a word.
// All trim characters are ASCII, so the runs are byte runs.
std::size_t leading_trim_length(std::string_view word);
std::size_t trailing_trim_length(std::string_view word);

// The key under which a window of consecutive words is looked up: the
// window's outer edges trimmed (both edges of a lone word), each word
// lowercased on its own, the words joined with one space. No words give the
// empty key; a word that trimming empties still keeps its place.
std::string phrase_key(std::span<const std::string_view> words);

// The keys of every window of a text's words, with each word lowercased once
// rather than once per window. Gives what `phrase_key` gives: lowercasing
// maps no character to or from a trim character and trim characters never
// decide a Final_Sigma, so trimming before or after lowercasing is the same.
class PhraseWindows {
 public:
  explicit PhraseWindows(std::span<const std::string_view> words);

  std::size_t size() const { return bounds_.size() - 1; }
  // The key of words [i, i + n); n >= 1 and i + n <= size().
  std::string key(std::size_t i, std::size_t n) const;
  // The same into `out`, whose room is reused from window to window.
  void key_into(std::size_t i, std::size_t n, std::string& out) const;
  // Word i lowercased with only its leading trim characters removed: how
  // it begins every window of two or more words.
  std::string_view first_of_many(std::size_t i) const;
  // Word i lowercased, as it stands inside a window.
  std::string_view middle(std::size_t i) const {
    return {lowered_.data() + bounds_[i], bounds_[i + 1] - 1 - bounds_[i]};
  }

 private:
  // The lowercased words, each followed by one space, in one buffer rather
  // than a string per word, so that a window's key is one stretch of it.
  // Word i starts at bounds_[i]; its space lies just before bounds_[i + 1].
  std::string lowered_;
  std::vector<std::size_t> bounds_;
};

}  // namespace vortelo

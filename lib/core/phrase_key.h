#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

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

}  // namespace vortelo

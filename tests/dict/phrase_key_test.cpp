#include "dict/phrase_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/lowercase.h"

namespace vortelo {
namespace {

std::string key_of(std::vector<std::string_view> words) {
  return phrase_key(words);
}

TEST(PhraseKey, TrimsTheWindowEdgesOnly) {
  struct Case {
    std::vector<std::string_view> words;
    std::string key;
  };
  const Case cases[] = {
      {{"((Word))."}, "word"},
      {{"(("}, ""},
      {{"(Big", "House),"}, "big house"},
      {{"big,", "house"}, "big, house"},
      {{"big", "(house"}, "big (house"},
      {{"(", "house"}, " house"},
      {{"house", ")."}, "house "},
      {{"«word»"}, "«word»"},
      {{"-word…"}, "-word…"},
      {{"ÄITI"}, "äiti"},
      {{"[a]", "(B).", "c!"}, "a] (b). c"},
      {{"\"it's'\""}, "it's"},
      {{"{x}"}, "{x}"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(key_of(c.words), c.key) << c.key;
}

TEST(PhraseWindows, GiveThePhraseKeyOfEveryWindow) {
  // Punctuation at both edges of words, sigma next to it, a capital I with
  // dot, a word that trimming empties.
  const std::vector<std::vector<std::string_view>> texts = {
      {"(Big", "House),", "«word»", "ÄITI."},
      {"ΑΣ.", "(ΣΑ", "ΟΔΟΣ)", "\u0130)", "((", "x"},
      {"'ΣΣ'", "Σ.Σ", ".", "ΑΣ'", "A"},
  };
  for (const auto& words : texts) {
    const PhraseWindows windows(words);
    for (std::size_t i = 0; i < words.size(); ++i) {
      for (std::size_t n = 1; i + n <= words.size(); ++n) {
        EXPECT_EQ(windows.key(i, n), phrase_key(std::span(words).subspan(i, n)))
            << words[i] << " +" << n;
      }
    }
  }
}

TEST(Lowercase, UsesTheFullDefaultMapping) {
  struct Case {
    std::string_view word;
    std::string_view lower;
  };
  const Case cases[] = {
      {"ÄÖÅ", "äöå"},
      {"\u0130", "i\u0307"},     // capital I with dot: two characters
      {"I", "i"},                // no Turkish dotless i
      {"\u1E9E", "\u00DF"},      // capital sharp s
      {"\u01C5", "\u01C6"},      // title case dz with caron
      {"\u2160", "\u2170"},      // Roman numeral one
      {"ΣΟΦΟΣ", "σοφος"},        // sigma: small at the start, final at the end
      {"Σ", "σ"},                // nothing cased before it
      {"ΑΣ.", "ας."},            // the full stop is case-ignorable
      {"ΑΣ.Α", "ασ.α"},          // a cased letter follows across it
      {"ΑΣ1", "ας1"},            // a digit is neither
      {"1Σ", "1σ"},              // nothing cased before it across the digit
      {"ΑΣ\u0301", "ας\u0301"},  // combining mark after the sigma
      {"\u02B0Σ", "\u02B0ς"},    // modifier h: cased as well as ignorable
      {"ΑΣ\u02B0", "ασ\u02B0"},  // ... so it counts as a cased letter after
  };
  for (const Case& c : cases) EXPECT_EQ(lowercase_word(c.word), c.lower) << c.word;
}

TEST(Lowercase, FinalSigmaIsJudgedWithinEachWord) {
  const std::vector<std::string_view> words = {"ΑΣ", "Α"};
  EXPECT_EQ(phrase_key(words), "ας α");
}

TEST(Lowercase, KeepsBytesThatAreNotUtf8) {
  EXPECT_EQ(lowercase_word("\xC3(Ä\xFF"), "\xC3(ä\xFF");
  // Stray bytes of a sigma's own form beside a sigma, which they neither
  // make nor hide; a stray byte is not cased, so the sigma is final.
  EXPECT_EQ(lowercase_word("\xCE\xCEΑΣ\xA3\xA3"), "\xCE\xCEας\xA3\xA3");
}

}  // namespace
}  // namespace vortelo

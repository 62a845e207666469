#include "text/tokenize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortelo {
namespace {

struct Span {
  std::size_t start;
  std::size_t end;
  friend bool operator==(const Span&, const Span&) = default;
};

std::vector<Span> spans_of(std::string_view text) {
  std::vector<Span> out;
  for (const Token& t : tokenize(text)) {
    EXPECT_EQ(t.text, text.substr(t.start, t.end - t.start));
    out.push_back({t.start, t.end});
  }
  return out;
}

TEST(Tokenize, TextsWithoutWordsGiveNoTokens) {
  EXPECT_TRUE(tokenize("").empty());
  EXPECT_TRUE(tokenize(" \t\n").empty());
}

TEST(Tokenize, OffsetsAreBytesOfTheText) {
  EXPECT_EQ(spans_of("  ab  cd "), (std::vector<Span>{{2, 4}, {6, 8}}));
  EXPECT_EQ(spans_of("äö x"), (std::vector<Span>{{0, 4}, {5, 6}}));
  EXPECT_EQ(spans_of("end"), (std::vector<Span>{{0, 3}}));
}

TEST(Tokenize, EveryWhiteSpaceCharacterSeparatesWords) {
  const char32_t white[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                            0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                            0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  for (char32_t c : white) {
    std::u32string u = U"a";
    u.push_back(c);
    u += U"b";
    std::string text;
    for (char32_t x : u) {
      // Encode by hand to keep the test free of the code under test.
      if (x < 0x80) {
        text.push_back(static_cast<char>(x));
      } else if (x < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (x >> 6)));
        text.push_back(static_cast<char>(0x80 | (x & 0x3F)));
      } else {
        text.push_back(static_cast<char>(0xE0 | (x >> 12)));
        text.push_back(static_cast<char>(0x80 | ((x >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (x & 0x3F)));
      }
    }
    const std::size_t sep = text.size() - 2;  // bytes of the separator
    EXPECT_EQ(spans_of(text), (std::vector<Span>{{0, 1}, {1 + sep, 2 + sep}}))
        << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(Tokenize, OtherInvisibleCharactersBelongToWords) {
  // U+200B zero width space, U+180E Mongolian vowel separator (no longer
  // white space), U+0000 and U+001F control characters.
  EXPECT_EQ(spans_of("a\u200Bb"), (std::vector<Span>{{0, 5}}));
  EXPECT_EQ(spans_of("a\u180Eb"), (std::vector<Span>{{0, 5}}));
  EXPECT_EQ(spans_of(std::string("a\0b\x1F", 4)), (std::vector<Span>{{0, 4}}));
  EXPECT_EQ(spans_of("a\u00A0b\u3000c"), (std::vector<Span>{{0, 1}, {3, 4}, {7, 8}}));
}

// Word ends are found a block of bytes at a time, so a text of every length
// up to 40 gets one character at every place: white space must end the word
// exactly there, and a control character, punctuation or a character that
// is not ASCII must not end it, nor hide a later end.
TEST(Tokenize, WordsEndAtEveryPlaceOfTheByteBlocks) {
  struct Mark {
    std::string_view bytes;
    bool separates;
  };
  const Mark marks[] = {{" ", true},      {"\t", true},      {"\u00A0", true},
                        {"\u3000", true}, {"\x01", false},   {"!", false},
                        {"ä", false},     {"\u200B", false}, {"\xE2", false}};
  // The text ends in the word, or in one more word after a space.
  for (const std::string_view tail : {"", " c"}) {
    for (std::size_t len = 1; len <= 40; ++len) {
      for (std::size_t q = 0; q < len; ++q) {
        for (const Mark& m : marks) {
          const std::string text = std::string(q, 'a') + std::string(m.bytes) +
                                   std::string(len - q - 1, 'b') + std::string(tail);
          const std::size_t end = text.size() - tail.size();
          const std::size_t after = q + m.bytes.size();
          std::vector<Span> want;
          if (!m.separates) {
            want.push_back({0, end});
          } else {
            if (q > 0) want.push_back({0, q});
            if (after < end) want.push_back({after, end});
          }
          if (!tail.empty()) want.push_back({text.size() - 1, text.size()});
          ASSERT_EQ(spans_of(text), want) << len << " bytes, mark " << m.bytes << " at " << q;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vortelo

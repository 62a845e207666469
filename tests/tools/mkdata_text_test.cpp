#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tools/mkdata/utf32.h"

namespace vortelo::mkdata {
namespace {

// Source text is read as it always was: well-formed UTF-8 as its characters,
// a malformed sequence by its lead byte's length, taking the payload bits of
// whatever follows, so the same source always gives the same data.
TEST(SourceText, DecodesMalformedBytesTheWayTheDataWasBuilt) {
  struct Case {
    std::string_view bytes;
    std::u32string chars;
  };
  const Case cases[] = {
      {"k\xC3\xA4si", U"k\u00E4si"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\x80"
       "A",
       U"\u0001"},  // a stray continuation byte takes the next one
      {"\xE0\x80\x80", std::u32string(1, char32_t{0})},       // an overlong form keeps its value
      {"\xED\xA0\x80", std::u32string(1, char32_t{0xD800})},  // a surrogate keeps its value
      {"a\xC3", U"a\u0003"},                                  // a cut sequence ends with the text
      {"\xE4\xB8"
       "A",
       U"\u4E01"},  // a short one takes the byte after it
      {"\xFF\x80\x80\x80", std::u32string(1, char32_t{0x1C0000})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_utf8(c.bytes), c.chars) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(SourceText, EncodesEveryLengthOfCharacter) {
  EXPECT_EQ(encode_utf8(U"a\u00E4\u20AC\U0001F600"), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(decode_utf8(encode_utf8(U"\u00C5bo \u0161")), U"\u00C5bo \u0161");
}

}  // namespace
}  // namespace vortelo::mkdata

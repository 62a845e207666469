#include "dict/seen_set.h"

#include <gtest/gtest.h>

#include <string>

namespace vortelo {
namespace {

// Texts of every length the hash reads differently (none, one to three
// bytes, two halves, whole and overlapping words) and past the longest
// length it tells apart, each beside texts one byte off at every place: the
// set holds exactly what went in, through every growth of its table.
TEST(SeenSet, HoldsExactlyTheTextsPutIn) {
  SeenSet seen;
  for (std::size_t len = 0; len <= 70; ++len) seen.insert(std::string(len, 'a'));
  for (std::size_t len = 0; len <= 70; ++len) {
    const std::string text(len, 'a');
    EXPECT_TRUE(seen.contains(text)) << len;
    for (std::size_t at = 0; at < len; ++at) {
      std::string other = text;
      other[at] = 'b';
      EXPECT_FALSE(seen.contains(other)) << len << " bytes, changed at " << at;
    }
  }
  EXPECT_FALSE(seen.contains(std::string(71, 'a')));
  // Inserting a text again changes nothing.
  seen.insert("aaa");
  EXPECT_TRUE(seen.contains("aaa"));
  EXPECT_FALSE(SeenSet().contains(""));
  EXPECT_TRUE(SeenSet("").contains(""));
}

TEST(SeenSet, NotesTheSpaceCountsOfItsTexts) {
  SeenSet seen("a b c");
  seen.insert("x y z w v u");
  for (std::size_t spaces = 0; spaces < 8; ++spaces)
    EXPECT_EQ(seen.may_hold_spaces(spaces), spaces == 2) << spaces;
}

}  // namespace
}  // namespace vortelo

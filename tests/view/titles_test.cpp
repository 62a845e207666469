#include "view/titles.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vortelo {
namespace {

constexpr std::array<std::string_view, 3> ENTRY = {
    " entry (ctrl+f or click here to fullscreen) ",  // 44
    " entry (click here to fullscreen) ",            // 34
    " entry ",                                       // 7
};

TEST(PickTitle, FirstCandidateThatFitsWithItsCorners) {
  struct Case {
    uint16_t width;
    std::string_view want;
  };
  const Case cases[] = {
      {65535, ENTRY[0]}, {46, ENTRY[0]}, {45, ENTRY[1]}, {36, ENTRY[1]}, {35, ENTRY[2]},
      {9, ENTRY[2]},     {8, ENTRY[2]},  {1, ENTRY[2]},  {0, ENTRY[2]},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pick_title(ENTRY, c.width), c.want) << "width " << c.width;
  }
}

TEST(PickTitle, CountsCharactersNotBytes) {
  // "·" is two bytes but one character: 5 characters need 7 columns.
  const std::array<std::string_view, 2> titles = {"a·b·c", "x"};
  EXPECT_EQ(pick_title(titles, 7), "a·b·c");
  EXPECT_EQ(pick_title(titles, 6), "x");
}

TEST(PickTitleWithHint, HintOnlyWhileQueryIsEmpty) {
  const std::array<std::string_view, 2> matches = {" matches (type to search, Tab to switch) ",
                                                   " matches "};
  EXPECT_EQ(pick_title_with_hint(true, matches, 43), matches[0]);
  EXPECT_EQ(pick_title_with_hint(true, matches, 42), matches[1]);
  for (uint16_t width : {0, 5, 43, 65535}) {
    EXPECT_EQ(pick_title_with_hint(false, matches, width), matches[1]) << width;
  }
  const std::array<std::string_view, 3> inflections = {
      " inflections (type to search, Tab to switch) ", " inflections ", " infl "};
  EXPECT_EQ(pick_title_with_hint(true, inflections, 12), " infl ");
  EXPECT_EQ(pick_title_with_hint(false, inflections, 15), " inflections ");
  EXPECT_EQ(pick_title_with_hint(false, inflections, 3), " infl ");
}

TEST(FitTitle, FormattedCandidatesAndEmptyList) {
  const std::vector<std::string> titles = {" vortelo 242109 · 24527395 · ctrl+l: legal ",
                                           " vortelo 242109 · 24527395 ", " vrt 242109 ", " vrt "};
  EXPECT_EQ(fit_title(titles, 45), titles[0]);
  EXPECT_EQ(fit_title(titles, 44), titles[1]);
  EXPECT_EQ(fit_title(titles, 28), titles[2]);
  EXPECT_EQ(fit_title(titles, 14), titles[2]);
  EXPECT_EQ(fit_title(titles, 13), titles[3]);
  EXPECT_EQ(fit_title(titles, 0), titles[3]);
  EXPECT_EQ(fit_title({}, 80), "");
}

}  // namespace
}  // namespace vortelo

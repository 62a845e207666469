/*
 * Checks how the two layout percentages are read from TOML text, brought into range and written
 * back. Strict reading comes first: it accepts any 16-bit value, fills in 40 and 60 for missing
 * keys and rejects the whole text on any error. Loading builds on the same text rules but never
 * fails, falling back to both defaults and holding values between 10 and 90. Writing holds them
 * the same way, so its output loads unchanged.
 */
#include "model/layout_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vortelo {
namespace {

TEST(ReadLayoutConfig, AcceptedTexts) {
  struct Case {
    std::string_view text;
    LayoutConfig want;
  };
  // Values are returned as written, even 0 or 65535, because holding them in range is left to
  // load_layout. Key names are case-sensitive, and TOML's hexadecimal and underscore forms count
  // as integers: 0x1F is 31.
  const Case cases[] = {
      {"", {40, 60}},
      {"# only a comment\n\n", {40, 60}},
      {"left_pct = 33\nmatches_pct = 71\n", {33, 71}},
      {"left_pct = 5\n", {5, 60}},
      {"matches_pct = 0\n", {40, 0}},
      {"left_pct = 65535\nmatches_pct = 0\n", {65535, 0}},
      {"\"left_pct\" = 20\n'matches_pct' = 30\n", {20, 30}},
      {"left_pct = 0x1F\n", {31, 60}},
      {"left_pct = 1_0\n", {10, 60}},
      // Other keys, of any kind, are passed over.
      {"left_pct = 50\ntheme = \"dark\"\nsizes = [1, 2]\nmatches_pct = 55\n", {50, 55}},
      {"LEFT_PCT = 50\n", {40, 60}},
      // Keys under a table header are not in the root table.
      {"[layout]\nleft_pct = 50\nmatches_pct = 50\n", {40, 60}},
      {"left_pct = 50\n[layout]\nmatches_pct = \"x\"\n", {50, 60}},
  };
  for (const auto& c : cases) {
    const auto got = read_layout_config(c.text);
    ASSERT_TRUE(got.has_value()) << c.text << ": " << got.error().report();
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

TEST(ReadLayoutConfig, RejectedTexts) {
  // One bad value spoils the text, even beside a good one. Quoted and bare spellings name the same
  // key, so using both is a duplicate, as is a table of that name.
  const std::string_view cases[] = {
      "left_pct = 70000\n",
      "left_pct = 65536\n",
      "left_pct = -1\nmatches_pct = 50\n",
      "left_pct = 30.0\n",
      "left_pct = \"30\"\n",
      "left_pct = true\n",
      "left_pct = 1979-05-27\n",
      "left_pct = [30]\n",
      "left_pct = { value = 30 }\n",
      "matches_pct = 30\nmatches_pct = 40\n",
      "left_pct = 30\n\"left_pct\" = 30\n",
      "left_pct = 30\n[left_pct]\n",
      "left_pct = \n",
      "not toml at all",
      "left_pct = 40\nmatches_pct = 60\n[[",
  };
  for (const auto text : cases) {
    EXPECT_FALSE(read_layout_config(text).has_value()) << text;
  }
}

TEST(LoadLayout, HoldsValuesAndResetsBothOnError) {
  struct Case {
    std::string_view text;
    LayoutConfig want;
  };
  // Out of range and unreadable are different: 95 is held to 90, but 70000 does not fit 16 bits,
  // so the text is rejected and the valid 50 beside it is lost too.
  const Case cases[] = {
      {"left_pct = 5\n", {10, 60}},
      {"left_pct = 95\n", {90, 60}},
      {"matches_pct = 0\n", {40, 10}},
      {"left_pct = 33\nmatches_pct = 71\n", {33, 71}},
      {"left_pct = 70000\nmatches_pct = 50\n", {40, 60}},
      {"left_pct = 30.0\nmatches_pct = 50\n", {40, 60}},
      {"left_pct = 20\nleft_pct = 30\n", {40, 60}},
      {"{{{", {40, 60}},
  };
  for (const auto& c : cases) EXPECT_EQ(load_layout(c.text), c.want) << c.text;
}

TEST(LayoutFileText, ExactFormHeldValuesAndRoundTrip) {
  EXPECT_EQ(layout_file_text({33, 71}),
            "# vortelo layout, written automatically. Safe to delete.\n"
            "left_pct = 33\n"
            "matches_pct = 71\n");
  EXPECT_EQ(layout_file_text({0, 65535}),
            "# vortelo layout, written automatically. Safe to delete.\n"
            "left_pct = 10\n"
            "matches_pct = 90\n");
  // The defaults and both limits must survive writing and loading unchanged.
  for (const LayoutConfig config : {LayoutConfig{40, 60}, LayoutConfig{10, 90}}) {
    EXPECT_EQ(load_layout(layout_file_text(config)), config);
  }
}

}  // namespace
}  // namespace vortelo

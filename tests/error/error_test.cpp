#include "error/error.h"

#include <gtest/gtest.h>

namespace vortelo {
namespace {

TEST(ErrorReport, PlainMessageIsJustTheMessage) {
  EXPECT_EQ(Error("invalid fst: FST error").report(), "invalid fst: FST error");
}

TEST(ErrorReport, OneCauseIsIndentedByFourSpaces) {
  Error e = Error("truncated header").context("parsing glosses.bin header");
  EXPECT_EQ(e.report(), "parsing glosses.bin header\n\nCaused by:\n    truncated header");
}

TEST(ErrorReport, SeveralCausesAreNumberedFromZero) {
  Error e = Error("incomplete utf-8 byte sequence from index 3")
                .context("bad utf8 in pos table")
                .context("parsing glosses.bin header");
  EXPECT_EQ(e.report(),
            "parsing glosses.bin header\n\nCaused by:\n"
            "    0: bad utf8 in pos table\n"
            "    1: incomplete utf-8 byte sequence from index 3");
}

TEST(ErrorReport, NumbersStayRightAlignedPastTen) {
  Error e("m0");
  for (int i = 1; i <= 11; ++i) e = std::move(e).context("m" + std::to_string(i));
  const std::string r = e.report();
  EXPECT_NE(r.find("\n    9: m1\n"), std::string::npos);
  EXPECT_NE(r.find("\n   10: m0"), std::string::npos);
  EXPECT_EQ(e.cause()->message(), "m10");
}

}  // namespace
}  // namespace vortelo

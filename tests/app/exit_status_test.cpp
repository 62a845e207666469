#include "app/exit_status.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vortelo {
namespace {

// What exit_status writes for `result`, and the status it gives.
std::pair<int, std::string> run(const Result<void>& result) {
  std::FILE* f = std::tmpfile();
  const int status = exit_status(result, f);
  std::string text(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return {status, text};
}

TEST(ExitStatus, SuccessIsZeroAndSilent) {
  EXPECT_EQ(run({}), (std::pair{0, std::string()}));
}

TEST(ExitStatus, FailureWritesTheReportAfterErrorAndIsOne) {
  EXPECT_EQ(run(fail("invalid fst: FST error")),
            (std::pair{1, std::string("Error: invalid fst: FST error\n")}));
  const Result<void> chained =
      std::unexpected(Error("bad multi magic").context("parsing inflections-multi.bin"));
  EXPECT_EQ(run(chained), (std::pair{1, std::string("Error: parsing inflections-multi.bin\n\n"
                                                    "Caused by:\n"
                                                    "    bad multi magic\n")}));
}

}  // namespace
}  // namespace vortelo

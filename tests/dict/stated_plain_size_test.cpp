#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dict/glosses.h"
#include "tools/writers/glosses_bank_writer.h"
#include "tools/writers/map_writer.h"

namespace vortelo {
namespace {

long peak_resident_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct StatedSizeCase {
  const char* what;
  uint32_t plain_size;
  std::string report;  // empty: the bank loads
};

// A bank whose frame states a content size of 12 bytes, under plain sizes
// that disagree with it. The record area is never made larger than the
// frame's content: a bank of a few dozen bytes must not make loading take
// (and fill) gigabytes before it reports the mismatch.
TEST(StatedPlainSize, IsComparedBeforeTheRecordAreaIsMade) {
  const std::vector<uint8_t> content = {1, 0, 1, 5, 0, 'h', 'e', 'l', 'l', 'o', 0, 0};
  const std::vector<uint8_t> frame = compress_frame(content, 3).value();
  const std::vector<std::string> names = {"noun"};
  const std::vector<uint8_t> map = MapWriter().finish();
  const StatedSizeCase cases[] = {
      {"as stated", 12, ""},
      {"one more", 13, "plain size mismatch: expected 13, got 12"},
      {"largest", UINT32_MAX, "plain size mismatch: expected 4294967295, got 12"},
      {"one less", 11,
       "decompressing glosses.bin\n\nCaused by:\n"
       "    zstd: Destination buffer is too small"},
  };
  for (const StatedSizeCase& c : cases) {
    const std::vector<uint8_t> bank = assemble_glosses_bank(names, c.plain_size, frame).value();
    const long before = peak_resident_kib();
    const Result<Glosses> glosses = Glosses::load(map, bank);
    EXPECT_LT(peak_resident_kib() - before, 64 * 1024) << c.what;
    if (c.report.empty()) {
      ASSERT_TRUE(glosses.has_value()) << c.what;
      EXPECT_TRUE(std::equal(glosses->records.begin(), glosses->records.end(), content.begin(),
                             content.end()))
          << c.what;
    } else {
      ASSERT_FALSE(glosses.has_value()) << c.what;
      EXPECT_EQ(glosses.error().report(), c.report) << c.what;
    }
  }
}

}  // namespace
}  // namespace vortelo

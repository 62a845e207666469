#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "map_test_support.h"
#include "transducer/transducer.h"

namespace vortelo {
namespace {

using Kind = TransducerMapError::Kind;

void put_u64(std::vector<uint8_t>& bytes, size_t at, uint64_t value) {
  for (unsigned k = 0; k < 8; ++k) bytes[at + k] = static_cast<uint8_t>(value >> (8 * k));
}

// A map image of `len` bytes with the given version and footer fields; node
// bytes are zero.
std::vector<uint8_t> image(size_t len, uint64_t version, uint64_t root, uint64_t key_count = 1) {
  std::vector<uint8_t> bytes(len, 0);
  put_u64(bytes, 0, version);
  const size_t end = version >= 3 ? len - 4 : len;
  put_u64(bytes, end - 8, root);
  put_u64(bytes, end - 16, key_count);
  return bytes;
}

struct RefusedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  TransducerMapError error;
};

TEST(OpenTransducerMap, RefusesInTheOrderLengthVersionRoot) {
  std::vector<uint8_t> short_v3 = image(36, 3, 20);
  short_v3.pop_back();
  const RefusedCase cases[] = {
      {"35 bytes, even with a good version", short_v3, {.kind = Kind::BadFormat, .size = 35}},
      {"empty", {}, {.kind = Kind::BadFormat, .size = 0}},
      {"version 0", image(40, 0, 20), {Kind::UnsupportedVersion, 3, 0, 0}},
      {"version 4", image(40, 4, 20), {Kind::UnsupportedVersion, 3, 4, 0}},
      {"version 4 with root 0", image(36, 4, 0), {Kind::UnsupportedVersion, 3, 4, 0}},
      {"36-byte version 2 with root 0", image(36, 2, 0), {.kind = Kind::BadFormat, .size = 36}},
      {"36-byte version 1 with root 0", image(36, 1, 0), {.kind = Kind::BadFormat, .size = 36}},
      {"37-byte version 3 with root 0", image(37, 3, 0), {.kind = Kind::BadFormat, .size = 37}},
  };
  for (const RefusedCase& c : cases) {
    const auto opened = open_transducer_map(c.bytes);
    ASSERT_FALSE(opened) << c.name;
    EXPECT_EQ(opened.error(), c.error) << c.name;
    EXPECT_EQ(map_error_text(opened.error()), "FST error") << c.name;
  }
}

TEST(OpenTransducerMap, ErrorTextCarriesNoValues) {
  std::string sink = "opening: ";
  map_error_display({Kind::UnsupportedVersion, 3, 17, 0}, sink);
  EXPECT_EQ(sink, "opening: FST error");
}

TEST(OpenTransducerMap, ReadsFooterByVersion) {
  // Version 3: checksum in the last 4 bytes, root and count before it.
  std::vector<uint8_t> v3 = image(60, 3, 33, 7);
  put_u64(v3, 8, 0xDEADBEEF);  // any map type is accepted
  v3[56] = 0x78, v3[57] = 0x56, v3[58] = 0x34, v3[59] = 0x12;
  const auto m3 = open_transducer_map(v3);
  ASSERT_TRUE(m3);
  EXPECT_EQ(m3->version, 3u);
  EXPECT_EQ(m3->map_type, 0xDEADBEEFu);
  EXPECT_EQ(m3->root_addr, 33u);
  EXPECT_EQ(m3->key_count, 7u);
  EXPECT_EQ(m3->checksum, 0x12345678u);
  EXPECT_EQ(m3->data.data(), v3.data());
  EXPECT_EQ(m3->data.size(), v3.size());

  for (const uint64_t version : {1u, 2u}) {
    const std::vector<uint8_t> bytes = image(48, version, 29, 5);
    const auto m = open_transducer_map(bytes);
    ASSERT_TRUE(m) << version;
    EXPECT_EQ(m->version, version);
    EXPECT_EQ(m->root_addr, 29u);
    EXPECT_EQ(m->key_count, 5u);
    EXPECT_FALSE(m->checksum.has_value());
  }
}

TEST(OpenTransducerMap, AcceptsRootBeyondTheDataWithoutReadingIt) {
  const std::vector<uint8_t> bytes = image(40, 3, 1'000'000);
  const auto m = open_transducer_map(bytes);
  ASSERT_TRUE(m);
  EXPECT_EQ(map_get(*m, ""), std::nullopt);
  EXPECT_TRUE(testing::all_keys(*m).empty());
}

TEST(OpenTransducerMap, BareVersion3MapHoldsOnlyTheEmptyKey) {
  const std::vector<uint8_t> bytes = image(36, 3, 0);
  const auto m = open_transducer_map(bytes);
  ASSERT_TRUE(m);
  EXPECT_EQ(map_get(*m, ""), 0u);
  EXPECT_EQ(map_get(*m, "a"), std::nullopt);
  EXPECT_EQ(map_get(*m, std::string(1, '\0')), std::nullopt);
  EXPECT_EQ(testing::all_keys(*m), (testing::Items{{"", 0}}));
  EXPECT_EQ(testing::prefixed_keys(*m, ""), (testing::Items{{"", 0}}));
  EXPECT_TRUE(testing::prefixed_keys(*m, "a").empty());
  EXPECT_TRUE(testing::all_keys(*m, KeyBound::excluded("")).empty());
  EXPECT_TRUE(testing::all_keys(*m, {}, KeyBound::excluded("")).empty());
}

}  // namespace
}  // namespace vortelo

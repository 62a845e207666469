#include "text/utf8_validate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace vortelo {
namespace {

std::vector<uint8_t> bytes_of(std::initializer_list<int> list) {
  std::vector<uint8_t> out;
  for (int b : list) out.push_back(static_cast<uint8_t>(b));
  return out;
}

std::string message_for(const std::vector<uint8_t>& bytes) {
  std::optional<Error> e = utf8_error(bytes);
  return e ? e->message() : "ok";
}

struct Case {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* message;
};

TEST(Utf8Validation, MessagesNameTheMaximalSubpart) {
  const Case cases[] = {
      {"empty", {}, "ok"},
      {"ascii and all lengths",
       bytes_of({'a', 0xC3, 0xA4, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}), "ok"},
      {"boundaries",
       bytes_of({0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xED, 0x9F, 0xBF, 0xEE, 0x80, 0x80,
                 0xF4, 0x8F, 0xBF, 0xBF}),
       "ok"},
      {"lone continuation", bytes_of({'a', 0x80}),
       "invalid utf-8 sequence of 1 bytes from index 1"},
      {"0xFF name", bytes_of({0xFF}), "invalid utf-8 sequence of 1 bytes from index 0"},
      {"overlong two-byte C0", bytes_of({0xC0, 0x80}),
       "invalid utf-8 sequence of 1 bytes from index 0"},
      {"overlong two-byte C1", bytes_of({0xC1, 0xBF}),
       "invalid utf-8 sequence of 1 bytes from index 0"},
      {"overlong three-byte", bytes_of({0xE0, 0x80, 0x80}),
       "invalid utf-8 sequence of 1 bytes from index 0"},
      {"overlong four-byte", bytes_of({0xF0, 0x8F, 0xBF, 0xBF}),
       "invalid utf-8 sequence of 1 bytes from index 0"},
      {"surrogate", bytes_of({'x', 0xED, 0xA0, 0x80}),
       "invalid utf-8 sequence of 1 bytes from index 1"},
      {"above U+10FFFF via F4", bytes_of({0xF4, 0x90, 0x80, 0x80}),
       "invalid utf-8 sequence of 1 bytes from index 0"},
      {"above U+10FFFF via F5", bytes_of({0xF5, 0x80, 0x80, 0x80}),
       "invalid utf-8 sequence of 1 bytes from index 0"},
      {"two-byte cut by ascii", bytes_of({0xC3, 'a'}),
       "invalid utf-8 sequence of 1 bytes from index 0"},
      {"three-byte cut after two", bytes_of({'a', 'b', 0xE2, 0x82, 'c'}),
       "invalid utf-8 sequence of 2 bytes from index 2"},
      {"four-byte cut after three", bytes_of({0xF0, 0x9F, 0x98, 0x20, 'z'}),
       "invalid utf-8 sequence of 3 bytes from index 0"},
      {"four-byte cut by a new lead", bytes_of({0xF1, 0x80, 0xF1, 0x80, 0x80, 0x80}),
       "invalid utf-8 sequence of 2 bytes from index 0"},
      {"ends after a lead", bytes_of({'a', 0xC3}), "incomplete utf-8 byte sequence from index 1"},
      {"ends inside three-byte", bytes_of({0xE2, 0x82}),
       "incomplete utf-8 byte sequence from index 0"},
      {"ends inside four-byte", bytes_of({'a', 'b', 'c', 0xF0, 0x9F, 0x98}),
       "incomplete utf-8 byte sequence from index 3"},
      {"bad prefix at the end is invalid", bytes_of({0xE0, 0x80}),
       "invalid utf-8 sequence of 1 bytes from index 0"},
      {"fault after a long ascii run",
       bytes_of({'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a',
                 'a', 0xBF}),
       "invalid utf-8 sequence of 1 bytes from index 17"},
      {"first fault wins", bytes_of({0xC3, 0xA4, 0xFF, 0xC3}),
       "invalid utf-8 sequence of 1 bytes from index 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(message_for(c.bytes), c.message) << c.what;
    EXPECT_EQ(is_utf8(c.bytes), std::string(c.message) == "ok") << c.what;
  }
}

// Reference model, built independently of the validator's lead-byte table:
// encode every Unicode scalar value and collect every prefix of every
// encoding. At each position the maximal subpart is the longest run of input
// that is such a prefix.
class PrefixModel {
 public:
  PrefixModel() {
    for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      const std::vector<uint8_t> enc = encode(cp);
      for (std::size_t k = 1; k <= enc.size(); ++k) prefixes_.insert(key(enc.data(), k));
      complete_.insert(key(enc.data(), enc.size()));
    }
  }

  std::optional<Utf8Fault> first_fault(const std::vector<uint8_t>& in) const {
    std::size_t i = 0;
    while (i < in.size()) {
      std::size_t k = 0;
      while (k < 4 && i + k < in.size() && prefixes_.count(key(in.data() + i, k + 1))) ++k;
      if (k > 0 && complete_.count(key(in.data() + i, k))) {
        i += k;
        continue;
      }
      if (k > 0 && i + k == in.size()) return Utf8Fault{i, 0, true};
      return Utf8Fault{i, std::max<std::size_t>(k, 1), false};
    }
    return std::nullopt;
  }

 private:
  static std::vector<uint8_t> encode(uint32_t cp) {
    if (cp < 0x80) return {static_cast<uint8_t>(cp)};
    if (cp < 0x800) {
      return {static_cast<uint8_t>(0xC0 | (cp >> 6)), static_cast<uint8_t>(0x80 | (cp & 0x3F))};
    }
    if (cp < 0x10000) {
      return {static_cast<uint8_t>(0xE0 | (cp >> 12)),
              static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)),
              static_cast<uint8_t>(0x80 | (cp & 0x3F))};
    }
    return {
        static_cast<uint8_t>(0xF0 | (cp >> 18)), static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)),
        static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)), static_cast<uint8_t>(0x80 | (cp & 0x3F))};
  }
  static uint64_t key(const uint8_t* p, std::size_t k) {
    uint64_t v = k;
    for (std::size_t j = 0; j < k; ++j) v = (v << 8) | p[j];
    return v;
  }

  std::unordered_set<uint64_t> prefixes_;
  std::unordered_set<uint64_t> complete_;
};

// Every sequence of up to four bytes drawn from the edges of each byte range
// of the well-formedness table (so every range test is met on both sides)
// gets the reference model's verdict.
TEST(Utf8Validation, AgreesWithMaximalSubpartModelOnAllEdgeSequences) {
  const PrefixModel model;
  const uint8_t edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                           0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                           0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
  const std::size_t n = std::size(edges);
  std::vector<uint8_t> in;
  for (std::size_t len = 1; len <= 4; ++len) {
    std::size_t total = 1;
    for (std::size_t j = 0; j < len; ++j) total *= n;
    for (std::size_t code = 0; code < total; ++code) {
      in.clear();
      for (std::size_t j = 0, c = code; j < len; ++j, c /= n) in.push_back(edges[c % n]);
      const std::optional<Utf8Fault> want = model.first_fault(in);
      ASSERT_EQ(find_utf8_fault(in), want) << "input of " << len << " bytes, code " << code;
      ASSERT_EQ(is_utf8(in), !want.has_value());
    }
  }
}

// Long valid text with a fault placed at every position of a word-sized
// window, so that the ASCII fast path hands over at every alignment.
TEST(Utf8Validation, FaultIndexIsExactAroundTheAsciiFastPath) {
  for (std::size_t at = 0; at < 40; ++at) {
    std::vector<uint8_t> text(48, 'a');
    text[at] = 0xC3;
    text[at + 1] = 0xA4;  // valid two-byte character
    EXPECT_TRUE(is_utf8(text)) << at;
    text[at + 1] = 'b';
    EXPECT_EQ(find_utf8_fault(text), (Utf8Fault{at, 1, false})) << at;
  }
  std::vector<uint8_t> tail(20, 'a');
  tail.push_back(0xE2);
  EXPECT_EQ(message_for(tail), "incomplete utf-8 byte sequence from index 20");
}

// Texts of every length up to 40, first with a stray byte at each place,
// then with a valid two-byte character at p and a stray byte at each place q
// after it: the ASCII skips hand over at every place of their 16- and 8-byte
// blocks, and of the last 8 bytes, which they read again past a character.
TEST(Utf8Validation, FaultIndexIsExactAtEveryPlaceOfTheAsciiBlocks) {
  for (std::size_t len = 1; len <= 40; ++len) {
    const std::vector<uint8_t> ascii(len, 'a');
    ASSERT_TRUE(is_utf8(ascii)) << len;
    for (std::size_t q = 0; q < len; ++q) {
      std::vector<uint8_t> bad = ascii;
      bad[q] = 0xFF;
      ASSERT_EQ(find_utf8_fault(bad), (Utf8Fault{q, 1, false})) << len << " bytes, at " << q;
    }
    for (std::size_t p = 0; p + 2 <= len; ++p) {
      std::vector<uint8_t> text = ascii;
      text[p] = 0xC3;
      text[p + 1] = 0xA4;
      ASSERT_TRUE(is_utf8(text)) << len << " bytes, character at " << p;
      for (std::size_t q = p + 2; q < len; ++q) {
        std::vector<uint8_t> bad = text;
        bad[q] = 0x80;
        ASSERT_EQ(find_utf8_fault(bad), (Utf8Fault{q, 1, false}))
            << len << " bytes, character at " << p << ", fault at " << q;
      }
    }
  }
}

}  // namespace
}  // namespace vortelo

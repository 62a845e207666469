#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/engine_fixture.h"

namespace vortelo::test {

inline constexpr uint64_t kMulti = uint64_t{1} << 31;

// Three digits, so that numbered words sort by number.
inline std::string numbered(const std::string& stem, int n, const std::string& tail = "") {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", n);
  return stem + digits + tail;
}

// The headwords and forms that the lookups, searches and word resolution are
// tested on: moon (kuu) and six (kuusi, which is also "your moon"), a family
// of keys that differ in their last byte, 150 numbered headwords with 120
// forms for the limits, and every kind of broken record and value.
inline EngineFixtureBuilder sample_builder() {
  EngineFixtureBuilder b;
  b.noun("kuu", {"moon", "month"});
  b.headword("kuusi", {{0, {"six"}}, {0, {"spruce"}}});
  for (const char* w : {"sana", "sana ja", "sanaB", "sanaa", "sanaz", "sanaä", "sanaö", "Sana"})
    b.noun(w, {std::string("gloss of ") + w});
  for (int n = 0; n < 150; ++n) b.noun(numbered("luku", n), {"number " + std::to_string(n)});
  b.headword_record("rikki", {1, 99, 0});  // POS index out of range
  b.headword_record("tyhjä", {0});         // no senses
  b.headword_past_area("loppu", 0);        // offset at the end of the area
  b.headword_past_area("ohi", 1);          // offset past it

  const uint32_t kuu = b.base_id("kuu");
  const uint32_t kuusi = b.base_id("kuusi");
  const auto count = static_cast<uint32_t>(b.headword_count());
  b.form("kuu", {"kuu"});
  b.form("kuun", {"kuu", "kuu"});
  b.form("kuusi", {"kuu", "kuusi"});
  b.form("kuut", {"kuu"});
  b.form_value("kuu\xFF", kuu);
  b.form_value("kuua", count);
  b.form_value("kuub", kMulti | 999);
  b.form_value("kuuc", kMulti | b.multi_entry({kuu, 9999}));
  b.form_value("kuud", kMulti | b.multi_entry({}));
  b.form_value("kuue", (uint64_t{7} << 32) | kuusi);
  b.form("rikkinäinen", {"rikki"});
  for (int n = 0; n < 120; ++n) b.form(numbered("luku", n, "n"), {numbered("luku", n)});
  b.form_value(numbered("luku", 0, "n\xFF"), b.base_id("luku000"));
  b.form_value(numbered("luku", 1, "o"), count);
  return b;
}

inline const EngineDictionary& sample_dictionary() {
  static const EngineDictionary dict = [] {
    Result<EngineDictionary> loaded = sample_builder().load();
    if (!loaded) {
      std::fprintf(stderr, "sample dictionary: %s\n", loaded.error().report().c_str());
      std::abort();
    }
    return std::move(*loaded);
  }();
  return dict;
}

}  // namespace vortelo::test

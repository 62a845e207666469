#include "tests/support/sample_dictionary.h"

#include <cstdio>
#include <utility>

namespace vortelo::test {

namespace {

FixtureDescription sample_description() {
  FixtureDescription d;
  d.pos_names = {"noun", "verb"};
  d.headwords.push_back(noun("kuu", {"moon", "month"}));
  d.headwords.push_back({"kuusi", {{"noun", {"six"}}, {"noun", {"spruce"}}}});
  for (const char* w : {"sana", "sana ja", "sanaB", "sanaa", "sanaz", "sanaä", "sanaö", "Sana"})
    d.headwords.push_back(noun(w, {std::string("gloss of ") + w}));
  for (int n = 0; n < 150; ++n)
    d.headwords.push_back(noun(numbered("luku", n), {"number " + std::to_string(n)}));
  d.headwords.push_back(headword_record("rikki", {1, 99, 0}));  // POS index out of range
  d.headwords.push_back(headword_record("tyhjä", {0}));         // no senses
  d.headwords.push_back(headword_past_area("loppu", 0));        // offset at the end of the area
  d.headwords.push_back(headword_past_area("ohi", 1));          // offset past it

  const uint32_t kuu = base_id(d, "kuu");
  const uint32_t kuusi = base_id(d, "kuusi");
  const auto count = static_cast<uint32_t>(d.headwords.size());
  d.multi_entries = {{kuu, 9999}, {}};
  d.forms = {
      {"kuu", {"kuu"}},
      form_listing("kuun", {"kuu", "kuu"}),
      {"kuusi", {"kuu", "kuusi"}},
      {"kuut", {"kuu"}},
      {"kuu\xFF", {}, kuu},
      {"kuua", {}, count},
      {"kuub", {}, multi_index_value(999)},
      {"kuuc", {}, multi_index_value(0)},  // {kuu, 9999}
      {"kuud", {}, multi_index_value(1)},  // no base ids
      {"kuue", {}, (uint64_t{7} << 32) | kuusi},
      {"rikkinäinen", {"rikki"}},
  };
  for (int n = 0; n < 120; ++n)
    d.forms.push_back({numbered("luku", n, "n"), {numbered("luku", n)}});
  d.forms.push_back({numbered("luku", 0, "n\xFF"), {}, base_id(d, "luku000")});
  d.forms.push_back({numbered("luku", 1, "o"), {}, count});
  return d;
}

}  // namespace

std::string numbered(const std::string& stem, int n, const std::string& tail) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", n);
  return stem + digits + tail;
}

const OwnedDictionary& sample_dictionary() {
  static const OwnedDictionary dict =
      load_fixture_or_abort(sample_description(), "sample dictionary");
  return dict;
}

}  // namespace vortelo::test

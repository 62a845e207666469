#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/mkdata/form_policy.h"
#include "tools/mkdata/form_walk.h"
#include "tools/mkdata/inflect.h"
#include "tools/mkdata/utf32.h"
#include "tools/mkdata/vfst.h"

namespace vortelo::mkdata {
namespace {

// A small transducer in the Voikko layout, written transition by transition.
class TinyTransducer {
 public:
  explicit TinyTransducer(std::vector<std::string> symbols) : symbols_(std::move(symbols)) {
    symbols_.insert(symbols_.begin(), "");
  }

  uint32_t state() {
    states_.emplace_back();
    return static_cast<uint32_t>(states_.size() - 1);
  }
  void arc(uint32_t from, std::string_view in, std::string_view out, uint32_t to) {
    states_[from].push_back({sym(in), sym(out), to});
  }
  void final(uint32_t s) { states_[s].push_back({FINAL_SYMBOL, 0, 0}); }
  // A chain of (input, output) pairs from one state to another.
  void chain(uint32_t from, std::vector<std::pair<std::string_view, std::string_view>> pairs,
             uint32_t to) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      uint32_t next = i + 1 == pairs.size() ? to : state();
      arc(from, pairs[i].first, pairs[i].second, next);
      from = next;
    }
  }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out;
    auto u16 = [&](uint32_t v) {
      out.push_back(v & 0xFF);
      out.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    u32(0x00013A6E);
    u32(0x000351FA);
    out.resize(16, 0);
    u16(static_cast<uint32_t>(symbols_.size()));
    for (const auto& s : symbols_) {
      out.insert(out.end(), s.begin(), s.end());
      out.push_back(0);
    }
    while (out.size() % 8 != 0) out.push_back(0);
    std::vector<uint32_t> cell_of;
    uint32_t cells = 0;
    for (const auto& s : states_) {
      cell_of.push_back(cells);
      cells += static_cast<uint32_t>(s.size());
    }
    for (const auto& s : states_) {
      for (size_t k = 0; k < s.size(); ++k) {
        u16(s[k].in);
        u16(s[k].out);
        uint32_t more = k == 0 ? static_cast<uint32_t>(s.size() - 1) : 0;
        u32((s[k].in == FINAL_SYMBOL ? 0 : cell_of[s[k].target]) | (more << 24));
      }
    }
    return out;
  }

 private:
  uint16_t sym(std::string_view s) {
    auto it = std::find(symbols_.begin(), symbols_.end(), s);
    EXPECT_NE(it, symbols_.end()) << s;
    return static_cast<uint16_t>(it - symbols_.begin());
  }

  std::vector<std::string> symbols_;
  std::vector<std::vector<VfstTransition>> states_;
};

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

// Base letters on the analysis side only, then the surface on both sides.
Pairs word(std::string_view cls, std::string_view base, std::string_view surface) {
  Pairs pairs{{"", cls}, {"", "[Xp]"}};
  for (size_t i = 0; i < base.size(); ++i) pairs.push_back({"", base.substr(i, 1)});
  pairs.push_back({"", "[X]"});
  for (size_t i = 0; i < surface.size(); ++i)
    pairs.push_back({surface.substr(i, 1), surface.substr(i, 1)});
  return pairs;
}

Pairs operator+(Pairs a, const Pairs& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// talo with two cases, koti that compounds, tala and tali behind flags, and
// the verb juo with two participles and a derived noun.
Vfst tiny_lexicon() {
  TinyTransducer t({"@P.NO.ON@", "@D.NO@", "@R.NO@", "a",    "i",    "j",    "k",    "l",    "n",
                    "o",         "t",      "u",      "v",    "[Bc]", "[Ll]", "[Ln]", "[Lt]", "[Ny]",
                    "[Rt]",      "[Rv]",   "[Sg]",   "[Sn]", "[Tt]", "[X]",  "[Xj]", "[Xp]"});
  uint32_t start = t.state();
  uint32_t end = t.state();
  t.final(end);
  uint32_t talo = t.state();
  t.chain(start, word("[Ln]", "talo", "talo"), talo);
  t.chain(talo, {{"", "[Sn]"}, {"", "[Ny]"}}, end);
  t.chain(talo, {{"", "[Sg]"}, {"", "[Ny]"}, {"n", "n"}}, end);
  uint32_t koti = t.state();
  t.chain(start, word("[Ln]", "koti", "koti") + Pairs{{"", "[Sn]"}, {"", "[Ny]"}}, koti);
  t.arc(koti, "", "", end);
  t.arc(koti, "", "[Bc]", start);
  t.chain(start, Pairs{{"@P.NO.ON@", ""}} + word("[Ln]", "tala", "tala") + Pairs{{"@D.NO@", ""}},
          end);
  t.chain(start, Pairs{{"@P.NO.ON@", ""}} + word("[Ln]", "tali", "tali") + Pairs{{"@R.NO@", ""}},
          end);
  uint32_t juo = t.state();
  t.chain(start, word("[Lt]", "juo", "juo"), juo);
  t.chain(juo, {{"", "[Tt]"}, {"n", "n"}}, end);
  t.chain(juo,
          {{"", "[Ll]"},
           {"", "[Rv]"},
           {"v", "v"},
           {"", "[Xj]"},
           {"", "a"},
           {"", "[X]"},
           {"a", "a"},
           {"", "[Sn]"},
           {"", "[Ny]"}},
          end);
  // The past passive participle: its derivation's base is "tu", as in
  // "[Xj]tu[X]tu" of "juotu".
  t.chain(juo,
          {{"", "[Ll]"},
           {"", "[Rt]"},
           {"", "[Xj]"},
           {"", "t"},
           {"", "u"},
           {"", "[X]"},
           {"t", "t"},
           {"u", "u"},
           {"", "[Sn]"},
           {"", "[Ny]"}},
          end);
  t.chain(juo,
          {{"", "[Ln]"},
           {"", "[Xj]"},
           {"", "j"},
           {"", "a"},
           {"", "[X]"},
           {"j", "j"},
           {"a", "a"},
           {"", "[Sn]"},
           {"", "[Ny]"}},
          end);
  auto vfst = parse_vfst(t.bytes());
  EXPECT_TRUE(vfst) << (vfst ? "" : vfst.error().report());
  return std::move(*vfst);
}

std::vector<std::string> surfaces(const WalkResult& result) {
  std::vector<std::string> out;
  for (const auto& form : result.forms) out.push_back(form.surface);
  return out;
}

TEST(Vfst, RejectsWhatIsNotAWellFormedTransducer) {
  TinyTransducer t({"a"});
  uint32_t s = t.state();
  uint32_t e = t.state();
  t.arc(s, "a", "a", e);
  t.final(e);
  std::vector<uint8_t> good = t.bytes();
  ASSERT_TRUE(parse_vfst(good));

  std::vector<uint8_t> bad_magic = good;
  bad_magic[0] ^= 1;
  std::vector<uint8_t> weighted = good;
  weighted[8] = 1;
  std::vector<uint8_t> no_table(good.begin(), good.begin() + 21);
  std::vector<uint8_t> far_target = good;
  far_target[good.size() - 16 + 4] = 0x40;  // the first state's transition aims past the table
  for (const auto& bytes : {bad_magic, weighted, no_table, far_target})
    EXPECT_FALSE(parse_vfst(bytes));
  EXPECT_FALSE(parse_vfst(std::vector<uint8_t>(good.begin(), good.begin() + 10)));
}

TEST(FormWalk, FindsTheFormsWhoseAnalysisBuildsTheHeadword) {
  Vfst vfst = tiny_lexicon();
  FormWalker walker(vfst);
  const std::map<std::string, std::vector<std::string>> cases{
      {"talo", {"talo", "talon"}},
      {"koti", {"koti"}},
      {"kotitalo", {"kotitalo", "kotitalon"}},  // a leading part gives its surface
      {"kotikoti", {"kotikoti"}},
      {"tala", {}},                         // a flag forbids the path
      {"tali", {"tali"}},                   // a flag requires what was set
      {"juo", {"juon", "juotu", "juova"}},  // participles stay forms of their verb
      {"juoja", {"juoja"}},                 // a derived word has its own forms
      {"juova", {"juova"}},
      {"tal", {}},
  };
  for (const auto& [headword, forms] : cases)
    EXPECT_EQ(surfaces(walker.walk(decode_utf8(headword))), forms) << headword;

  WalkResult juo = walker.walk(U"juo");
  ASSERT_EQ(juo.forms.size(), 3u);
  EXPECT_TRUE(juo.forms[0].verb && !juo.forms[0].derived);
  EXPECT_TRUE(juo.forms[1].verb && juo.forms[1].derived);
  EXPECT_TRUE(juo.forms[2].verb && juo.forms[2].derived);
}

TEST(FormWalk, StopsAtItsStepBudget) {
  Vfst vfst = tiny_lexicon();
  WalkLimits limits;
  limits.max_steps = 5;
  FormWalker walker(vfst, limits);
  WalkResult result = walker.walk(U"kotitalo");
  EXPECT_TRUE(result.truncated);
  EXPECT_LE(result.steps, 6u);
}

std::vector<WalkedForm> walked(std::vector<std::string> surfaces) {
  std::sort(surfaces.begin(), surfaces.end());
  std::vector<WalkedForm> out;
  for (auto& s : surfaces) {
    WalkedForm form;
    form.surface = s;
    out.push_back(form);
  }
  return out;
}

TEST(FormPolicy, CliticsAreSuffixesThatLeaveAnotherForm) {
  auto forms = walked({"talo", "talossa", "talossakin", "talossakinhan", "kaunis", "onko", "onkos",
                       "on", "sekään"});
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"talossa", {}},        {"talossakin", {"kin"}}, {"talossakinhan", {"han", "kin"}},
      {"kaunis", {}},                          // "kauni" is no form
      {"onkos", {"s", "ko"}}, {"sekään", {}},  // "se" was not walked
  };
  for (const auto& [surface, clitics] : cases)
    EXPECT_EQ(clitics_of(surface, forms), clitics) << surface;
}

TEST(FormPolicy, KeepsTheFormsOfRunningText) {
  WalkedForm noun;
  WalkedForm possessive;
  possessive.possessive = true;
  WalkedForm verb;
  verb.verb = true;
  WalkedForm participle = verb;
  participle.derived = true;
  WalkedForm participle_phrase = participle;
  participle_phrase.possessive = true;
  participle_phrase.possessive_phrase_case = true;
  WalkedForm participle_possessive = participle_phrase;
  participle_possessive.possessive_phrase_case = false;
  WalkedForm compared_participle = participle;
  compared_participle.compared = true;
  using Clitics = std::vector<std::string_view>;
  const struct {
    WalkedForm form;
    Clitics clitics;
    bool keep;
  } cases[] = {
      {noun, {}, true},
      {noun, {"kin"}, true},
      {noun, {"han", "kin"}, false},
      {possessive, {}, true},
      {possessive, {"kin"}, false},
      {verb, {"han", "ko"}, true},
      {verb, {"s", "kö"}, true},
      {verb, {"han", "kin"}, false},
      {verb, {"han", "ko", "kin"}, false},
      {participle, {}, true},
      {participle, {"kin"}, false},
      {participle_phrase, {}, true},
      {participle_possessive, {}, false},
      {compared_participle, {}, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(keeps(cases[i].form, cases[i].clitics), cases[i].keep) << "case " << i;
}

// The installed Finnish morphology, which `make` installs with voikko-fi.
const std::filesystem::path MORPHOLOGY = "/usr/lib/voikko/5/mor-standard/mor.vfst";

class InstalledMorphology : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::filesystem::exists(MORPHOLOGY)) return;
    auto loaded = load_vfst(MORPHOLOGY);
    ASSERT_TRUE(loaded) << loaded.error().report();
    vfst_ = new Vfst(std::move(*loaded));
  }
  static void TearDownTestSuite() {
    delete vfst_;
    vfst_ = nullptr;
  }
  void SetUp() override {
    if (vfst_ == nullptr) GTEST_SKIP() << "no " << MORPHOLOGY;
  }
  static Vfst* vfst_;
};
Vfst* InstalledMorphology::vfst_ = nullptr;

std::vector<std::string> unpack(const PackedForms& packed) {
  std::vector<std::string> out;
  for (size_t at = 0; at < packed.bytes.size(); at = packed.next_after(at))
    out.emplace_back(packed.form_at(at));
  return out;
}

TEST_F(InstalledMorphology, MakesWholeParadigmsConfirmedByTheAnalyser) {
  std::vector<std::string> headwords{"talo",   "juosta", "hyvä",    "Helsinki",      "kaksitoista",
                                     "farkku", "se",     "talo ja", "Iso-Britannia", "antaa",
                                     "tehdä",  "sanoa",  "lisätä",  "vaatia"};
  InflectStats stats;
  InflectOptions options;
  options.threads = 2;
  auto forms = inflect_headwords(*vfst_, headwords, options, stats);
  ASSERT_TRUE(forms) << forms.error().report();
  const std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>>
      expected{
          {"talo",
           {{"talon", "taloa", "taloissa", "taloihin", "talojen", "taloissamme", "talossaan",
             "talossakin", "talokaan", "taloineen"},
            {"talo", "talossammekin", "talossakinhan"}}},
          {"juosta",
           {{"juoksen", "juoksit", "juostiin", "juoksisi", "juoskoon", "juossee", "juoksematta",
             "juostessaan", "juoksemassa", "juokseminen", "juossut", "juoksevan", "juostuaan",
             "juoksenko", "juoksetkohan", "juostava"},
            {"juoksija"}}},
          {"hyvä", {{"hyvää", "parempi", "parhaat", "parhaansa", "paremmankin"}, {}}},
          {"Helsinki", {{"Helsingin", "helsingin", "helsinki", "Helsingissäkin"}, {"Helsinki"}}},
          {"kaksitoista", {{"kahdentoista", "kahdellatoista"}, {}}},
          // A leading part that inflects along agrees with the last one.
          {"Iso-Britannia",
           {{"Isossa-Britanniassa", "Ison-Britannian", "isossa-britanniassa"},
            {"Isolla-Britanniasta", "Isossa-Britannian"}}},
          {"farkku", {{"farkut", "farkuissa"}, {}}},  // plural only: the analyser rejects "farkku"
          {"se", {{"sen", "sitä", "siinä", "sekin", "sitäkään"}, {}}},
          {"talo ja", {{}, {"talon ja"}}},
          // Past passive participles in their cases, -ttu, -tty, -tu, -ty
          // and -du, -dy alike.
          {"antaa", {{"annettu", "annetun", "annettua", "annetut", "annettuja"}, {"annettukin"}}},
          {"tehdä", {{"tehty", "tehdyn", "tehdyt", "tehtyä", "tehtyään"}, {}}},
          {"sanoa", {{"sanottu", "sanotun"}, {}}},
          {"lisätä", {{"lisätty", "lisättyjä"}, {}}},
          {"vaatia", {{"vaadittu", "vaaditun"}, {}}},
      };
  for (size_t i = 0; i < headwords.size(); ++i) {
    std::vector<std::string> have = unpack((*forms)[i]);
    EXPECT_EQ((*forms)[i].through_participle.size(), have.size()) << headwords[i];
    EXPECT_TRUE(std::is_sorted(have.begin(), have.end()));
    const auto& [present, absent] = expected.at(headwords[i]);
    for (const auto& form : present)
      EXPECT_TRUE(std::binary_search(have.begin(), have.end(), form))
          << headwords[i] << ": " << form;
    for (const auto& form : absent)
      EXPECT_FALSE(std::binary_search(have.begin(), have.end(), form))
          << headwords[i] << ": " << form;
  }
  EXPECT_EQ(stats.truncated, 0u);

  // A participle's case form is the verb's only through the participle; a
  // finite form is its own.
  const PackedForms& antaa = (*forms)[9];
  std::vector<std::string> antaa_forms = unpack(antaa);
  auto through = [&](std::string_view form) {
    auto at = std::lower_bound(antaa_forms.begin(), antaa_forms.end(), form) - antaa_forms.begin();
    return antaa.through_participle.at(static_cast<size_t>(at));
  };
  EXPECT_TRUE(through("annetun"));
  EXPECT_TRUE(through("antavassa"));
  EXPECT_FALSE(through("antoi"));
  EXPECT_FALSE(through("annetaan"));
}

}  // namespace
}  // namespace vortelo::mkdata

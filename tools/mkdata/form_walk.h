#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tools/mkdata/vfst.h"

namespace vortelo::mkdata {

// One surface form the walk found for a headword, with what its path says
// about it (over all paths that give the same surface).
struct WalkedForm {
  std::string surface;      // lowercase UTF-8, as the analyser reads words
  bool possessive = false;  // every path carries a possessive suffix
  bool derived = false;     // every path goes through a participle of the verb
  bool compared = false;    // every path is a comparative or superlative
  // Some path is in a case where a possessive suffix on a participle or a
  // compared form makes a set phrase: the singular nominative, partitive or
  // genitive ("sanoi tulevansa", "tehtyään", "parhaansa") or the plural
  // adessive ("parhaimmillaan").
  bool possessive_phrase_case = false;
  bool verb = false;     // some path inflects the headword as a verb
  bool pronoun = false;  // some path inflects it as a pronoun
  friend bool operator==(const WalkedForm&, const WalkedForm&) = default;
};

struct WalkResult {
  std::vector<WalkedForm> forms;  // in byte order of the surfaces
  size_t steps = 0;               // transitions tried
  bool truncated = false;         // the step budget ran out first
};

struct WalkLimits {
  size_t max_steps = 40'000'000;
  size_t extra_chars = 24;  // how much longer than the headword a form may be
  size_t max_depth = 400;
};

// Enumerates the forms of one headword that the morphology transducer
// accepts, by walking its paths and keeping those whose analysis side builds
// that base word: the surface of the leading compound parts followed by the
// last part's base ("[Xp]...[X]"), or by that part's surface up to its last
// derivation and the derivation's base ("[Xj]...[X]"); leading parts that
// inflect along give their base instead of their surface. Paths leave a part
// as soon as its analysis can no longer give the headword, so each walk is
// short. Forms derived further are cut off, except the participles of a
// verb. The walker keeps buffers between walks; one walker serves one
// thread.
class FormWalker {
 public:
  explicit FormWalker(const Vfst& vfst, WalkLimits limits = {});

  WalkResult walk(std::u32string_view headword);

 private:
  struct Match;
  enum class Region : uint8_t { Outside, Base, Derivation, Other };

  bool step_output(Match& m, uint16_t symbol) const;
  bool step_tag(Match& m, uint16_t symbol) const;
  bool step_char(Match& m, char32_t c) const;
  bool close_bracket(Match& m) const;
  bool apply_flag(uint16_t symbol);
  size_t compound_parts(const Match& m, std::array<Match, 2>& parts) const;
  bool first_visit(const VfstTransition& t, const Match& part);
  void follow(const VfstTransition& t, const Match& next, size_t depth);
  void dfs(uint32_t state, const Match& m, size_t depth);
  void accept(const Match& m);

  const Vfst& vfst_;
  WalkLimits limits_;
  // What each symbol is to the walk, and the character of each
  // one-character symbol.
  std::vector<uint8_t> kind_;
  std::vector<char32_t> char_of_;

  std::u32string headword_;  // case folded
  std::vector<uint16_t> flag_values_;
  std::vector<std::pair<uint16_t, uint16_t>> flag_undo_;
  std::u32string surface_;
  std::vector<WalkedForm> found_;
  std::unordered_set<std::string> part_visits_;
  size_t steps_ = 0;
  bool truncated_ = false;
};

}  // namespace vortelo::mkdata

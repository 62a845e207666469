#include "tools/mkdata/form_walk.h"

#include <algorithm>
#include <array>
#include <string>

#include "tools/mkdata/utf32.h"

namespace vortelo::mkdata {
namespace {

enum Kind : uint8_t {
  kEpsilon,
  kFlag,
  kChar,
  kUpperChar,     // never on the input side of a real word: the analyser lowercases
  kOpenBase,      // [Xp]
  kOpenDeriv,     // [Xj]
  kOpenOther,     // [Xr]
  kClose,         // [X]
  kCompound,      // [Bc]
  kVerbClass,     // [Lt]
  kPronounClass,  // [Lr]
  kNumeralClass,  // [Lu]
  kAgreeing,      // [De]: a leading part that may inflect along
  kOtherClass,    // other [L..]
  kPossessive,    // [O..]
  kNominative,    // [Sn]
  kPartitive,     // [Sp]
  kGenitive,      // [Sg]
  kAdessive,      // [Sade]
  kOtherCase,     // other [S..]
  kSingular,      // [Ny]
  kPlural,        // [Nm]
  kComparison,    // [Cc], [Cs]
  kOtherTag,
};

Kind kind_of(const std::u32string& s, bool flag) {
  if (s.empty()) return kEpsilon;
  if (flag) return kFlag;
  if (s.size() == 1) return fold_case(s[0]) != s[0] ? kUpperChar : kChar;
  if (s == U"[Xp]") return kOpenBase;
  if (s == U"[Xj]") return kOpenDeriv;
  if (s == U"[Xr]") return kOpenOther;
  if (s == U"[X]") return kClose;
  if (s == U"[Bc]") return kCompound;
  if (s == U"[Lt]") return kVerbClass;
  if (s == U"[Lr]") return kPronounClass;
  if (s == U"[Lu]") return kNumeralClass;
  if (s == U"[De]") return kAgreeing;
  if (s.size() >= 3 && s[1] == U'L') return kOtherClass;
  if (s.size() >= 3 && s[1] == U'O') return kPossessive;
  if (s == U"[Sn]") return kNominative;
  if (s == U"[Sp]") return kPartitive;
  if (s == U"[Sade]") return kAdessive;
  if (s == U"[Sg]") return kGenitive;
  if (s.size() >= 4 && s[1] == U'S') return kOtherCase;
  if (s == U"[Ny]") return kSingular;
  if (s == U"[Nm]") return kPlural;
  if (s == U"[Cc]" || s == U"[Cs]") return kComparison;
  return kOtherTag;
}

// The bases a participle derivation may have in the walk of a verb: -va/-vä,
// -tava/-tävä and -ma/-mä end in "a"/"ä", -nut/-nyt in "ut"/"yt", -tu/-ty in
// "tu"/"ty" ("annettu", "tehty"; "-du", "-nnu" and the like are their
// surfaces), or in "u"/"y" after a stem's own "t" ("juostu"), and
// -maton/-mätön adds "ton"/"tön" to -ma/-mä.
bool is_participle_base(std::u32string_view text, unsigned ordinal, bool after_ma) {
  if (ordinal == 1)
    return text.empty() || text == U"a" || text == U"ä" || text == U"ut" || text == U"yt" ||
           text == U"u" || text == U"y" || text == U"tu" || text == U"ty";
  return ordinal == 2 && after_ma && (text == U"ton" || text == U"tön");
}

}  // namespace

// Where the analysis side of a path stands against the headword, for the
// current compound part. Four readings of the part are followed at once:
// its surface is a prefix of the rest of the headword (a leading part, or a
// derived word), its base is the rest (a last part; an empty base stands for
// the part's surface), its base is a prefix of the rest (a leading part that
// inflects along, as in numerals and "Iso-Britannia"), or its derivation
// completes the rest (a derived last part).
struct FormWalker::Match {
  uint16_t start = 0;       // headword characters taken by the leading parts
  uint16_t surface = 0;     // surface characters of this part matched
  uint16_t base = 0;        // base characters matched
  uint16_t base_from = 0;   // where the base starts after an earlier base in the part
  uint16_t deriv_from = 0;  // surface characters before the derivation
  uint16_t deriv = 0;       // derivation base characters matched
  uint16_t lead = 0;        // base characters of a leading part that inflects along
  uint8_t tail_derivs = 0;  // participle derivations after a finished base
  uint8_t tail_len = 0;     // characters of the open participle base
  std::array<char32_t, 3> tail{};
  bool after_ma = false;  // the first participle base was "a" or "ä"
  Region region = Region::Outside;
  bool surface_ok = true;
  bool base_ok = false;
  bool base_done = false;
  bool deriv_ok = false;
  bool deriv_done = false;
  bool lead_ok = false;
  bool numeral_part = false;   // numerals inflect along: "kahdellatoista"
  bool agreeing_part = false;  // so do parts marked to, before a hyphen: "Isossa-Britanniassa"
  bool hyphen_last = false;    // the part's surface so far ends in a hyphen
  bool tail_open = false;
  bool class_verb = false;  // the last class tag seen
  bool class_pronoun = false;
  bool part_verb = false;  // the class of the part whose base is open or done
  bool part_pronoun = false;
  bool possessive = false;
  bool compared = false;
  uint16_t case_tag = 0;  // the last case tag of this part, if any
  bool singular = false;
  // A part after one that inflects along must agree with it in case and
  // number ("Isossa-Britanniassa", not "Isolla-Britanniasta").
  bool must_agree = false;
  uint16_t agree_case = 0;
  bool agree_singular = false;
  bool agree_numeral = false;  // and after a numeral, only numerals inflect along

  bool alive() const {
    return surface_ok || base_ok || base_done || deriv_ok || deriv_done || lead_ok;
  }
};

FormWalker::FormWalker(const Vfst& vfst, WalkLimits limits) : vfst_(vfst), limits_(limits) {
  kind_.reserve(vfst.symbols.size());
  for (size_t i = 0; i < vfst.symbols.size(); ++i) {
    kind_.push_back(kind_of(vfst.symbols[i], vfst.is_flag(static_cast<uint16_t>(i))));
    char_of_.push_back(vfst.symbols[i].size() == 1 ? vfst.symbols[i][0] : 0);
  }
}

bool FormWalker::close_bracket(Match& m) const {
  size_t total = headword_.size();
  if (m.region == Region::Base) {
    size_t end = size_t{m.start} + m.base_from + m.base;
    if (m.base_ok && m.base == 0) {
      m.base_done = m.surface_ok && size_t{m.start} + m.surface == total;
    } else {
      m.base_done = m.base_ok && end == total;
      m.lead_ok = (m.numeral_part || m.agreeing_part) && m.base_ok && end < total;
      m.lead = static_cast<uint16_t>(m.base_from + m.base);
    }
    // A second base in the same part ("ettei": "ett" and "ei") continues
    // the first.
    m.base_from = m.base_ok && m.base > 0 && end < total ? static_cast<uint16_t>(end - m.start) : 0;
    m.base_ok = false;
  } else if (m.region == Region::Derivation) {
    m.deriv_done = m.deriv_ok && size_t{m.start} + m.deriv_from + m.deriv == total;
    m.deriv_ok = false;
    if (m.tail_open) {
      std::u32string_view text(m.tail.data(), m.tail_len > 3 ? 4 : m.tail_len);
      if (m.tail_len > 3 || !is_participle_base(text, m.tail_derivs, m.after_ma))
        m.base_done = false;
      if (m.tail_derivs == 1) m.after_ma = text == U"a" || text == U"ä";
      m.tail_open = false;
    }
  }
  m.region = Region::Outside;
  return m.alive();
}

bool FormWalker::step_tag(Match& m, uint16_t symbol) const {
  switch (kind_[symbol]) {
    case kOpenBase:
      m.region = Region::Base;
      m.base_ok = true;
      m.base = 0;
      m.base_done = false;
      m.lead_ok = false;
      m.part_verb = m.class_verb;
      m.part_pronoun = m.class_pronoun;
      return true;
    case kOpenDeriv:
      m.base_from = 0;
      if (m.base_done) {
        // After its own base, only a verb's participles stay its forms.
        if (!m.part_verb || ++m.tail_derivs > 2) m.base_done = false;
        m.tail_open = m.base_done;
        m.tail_len = 0;
      }
      m.lead_ok = false;
      m.deriv_ok = m.surface_ok;
      m.deriv_from = m.surface;
      m.deriv = 0;
      m.deriv_done = false;
      m.region = Region::Derivation;
      return m.alive();
    case kOpenOther:
      m.region = Region::Other;
      return true;
    case kClose:
      return close_bracket(m);
    case kVerbClass:
    case kPronounClass:
    case kOtherClass:
      if (m.must_agree && m.agree_numeral) return false;
      m.class_verb = kind_[symbol] == kVerbClass;
      m.class_pronoun = kind_[symbol] == kPronounClass;
      return true;
    case kNumeralClass:
      m.class_verb = false;
      m.class_pronoun = false;
      m.numeral_part = true;
      return true;
    case kAgreeing:
      m.agreeing_part = true;
      return true;
    case kPossessive:
      m.possessive = true;
      return true;
    case kNominative:
    case kPartitive:
    case kGenitive:
    case kAdessive:
    case kOtherCase:
      if (m.must_agree && symbol != m.agree_case) return false;
      m.case_tag = symbol;
      return true;
    case kSingular:
    case kPlural:
      m.singular = kind_[symbol] == kSingular;
      if (m.must_agree && m.case_tag != 0 && m.singular != m.agree_singular) return false;
      return true;
    case kComparison:
      m.compared = true;
      return true;
    default:
      return true;
  }
}

bool FormWalker::step_char(Match& m, char32_t c) const {
  size_t total = headword_.size();
  char32_t folded = fold_case(c);
  switch (m.region) {
    case Region::Base:
      if (c == U'=') return true;  // morpheme boundary inside a base
      if (m.base_ok) {
        size_t at = size_t{m.start} + m.base_from + m.base;
        if (at < total && headword_[at] == folded)
          ++m.base;
        else
          m.base_ok = false;
      }
      return m.alive();
    case Region::Derivation:
      if (m.deriv_ok) {
        size_t at = size_t{m.start} + m.deriv_from + m.deriv;
        if (at < total && headword_[at] == folded)
          ++m.deriv;
        else
          m.deriv_ok = false;
      }
      if (m.tail_open) {
        if (m.tail_len < 3) m.tail[m.tail_len] = folded;
        if (m.tail_len < 4) ++m.tail_len;
      }
      return m.alive();
    case Region::Other:
      return true;
    case Region::Outside:
      m.hyphen_last = c == U'-';
      if (m.surface_ok) {
        size_t at = size_t{m.start} + m.surface;
        if (at < total && headword_[at] == folded)
          ++m.surface;
        else
          m.surface_ok = false;
      }
      return m.alive();
  }
  return m.alive();
}

bool FormWalker::step_output(Match& m, uint16_t symbol) const {
  switch (kind_[symbol]) {
    case kEpsilon:
    case kFlag:
      return true;
    case kChar:
    case kUpperChar:
      return step_char(m, char_of_[symbol]);
    default:
      return step_tag(m, symbol);
  }
}

bool FormWalker::apply_flag(uint16_t symbol) {
  const FlagDiacritic& flag = vfst_.flags[symbol];
  uint16_t current = flag_values_[flag.feature];
  uint16_t next = current;
  switch (flag.op) {
    case FlagOp::Set:
      next = flag.value;
      break;
    case FlagOp::Clear:
      next = FLAG_NEUTRAL;
      break;
    case FlagOp::Unify:
      if (current != FLAG_NEUTRAL && current != flag.value) return false;
      next = flag.value;
      break;
    case FlagOp::Require:
      if (flag.value == FLAG_ANY ? current == FLAG_NEUTRAL : current != flag.value) return false;
      break;
    case FlagOp::Disallow:
      if (flag.value == FLAG_ANY ? current != FLAG_NEUTRAL : current == flag.value) return false;
      break;
  }
  flag_undo_.emplace_back(flag.feature, current);
  flag_values_[flag.feature] = next;
  return true;
}

void FormWalker::accept(const Match& m) {
  if (!(m.base_done || m.deriv_done) || surface_.empty()) return;
  // An invariant last part ("-toista" in numerals) carries no case.
  if (m.must_agree && m.case_tag != 0 &&
      (m.case_tag != m.agree_case || m.singular != m.agree_singular))
    return;
  WalkedForm form;
  form.surface = encode_utf8(surface_);
  form.possessive = m.possessive;
  form.compared = m.compared;
  Kind case_kind = m.case_tag == 0 ? kOtherTag : static_cast<Kind>(kind_[m.case_tag]);
  form.possessive_phrase_case =
      m.singular ? case_kind == kNominative || case_kind == kPartitive || case_kind == kGenitive
                 : case_kind == kAdessive;
  form.derived = !m.deriv_done && m.tail_derivs > 0;
  form.verb = m.base_done && m.part_verb;
  form.pronoun = m.part_pronoun;
  found_.push_back(std::move(form));
}

bool FormWalker::first_visit(const VfstTransition& t, const Match& part) {
  std::string key;
  auto put = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
  const VfstTransition* where = &t;
  put(&where, sizeof where);
  put(&part.start, sizeof part.start);
  put(&part.must_agree, sizeof part.must_agree);
  put(&part.agree_case, sizeof part.agree_case);
  put(&part.agree_singular, sizeof part.agree_singular);
  put(&part.agree_numeral, sizeof part.agree_numeral);
  put(flag_values_.data(), flag_values_.size() * sizeof(uint16_t));
  put(surface_.data(), surface_.size() * sizeof(char32_t));
  return part_visits_.insert(std::move(key)).second;
}

size_t FormWalker::compound_parts(const Match& m, std::array<Match, 2>& parts) const {
  size_t total = headword_.size();
  size_t count = 0;
  // Each part takes at least one character of the headword, so the walk
  // cannot go round a boundary without moving on.
  if (m.surface_ok && m.surface > 0 && size_t{m.start} + m.surface < total) {
    Match& part = parts[count++];
    part = Match{};
    part.start = static_cast<uint16_t>(m.start + m.surface);
    // An invariant part ("-toista-") passes the agreement on.
    if (m.must_agree && m.case_tag == 0) {
      part.must_agree = true;
      part.agree_case = m.agree_case;
      part.agree_singular = m.agree_singular;
      part.agree_numeral = m.agree_numeral;
    }
  }
  if (m.lead_ok && m.lead > 0 && !m.compared && (m.numeral_part || m.hyphen_last)) {
    size_t next = size_t{m.start} + m.lead;
    bool fits = next < total;
    if (fits && m.hyphen_last) fits = headword_[next++] == U'-';
    if (fits && next < total && (count == 0 || parts[0].start != next)) {
      Match& part = parts[count++];
      part = Match{};
      part.start = static_cast<uint16_t>(next);
      part.must_agree = true;
      part.agree_case = m.case_tag;
      part.agree_singular = m.singular;
      part.agree_numeral = m.numeral_part;
    }
  }
  return count;
}

void FormWalker::follow(const VfstTransition& t, const Match& next, size_t depth) {
  uint16_t in = t.in;
  if (kind_[in] == kFlag) {
    size_t undo = flag_undo_.size();
    if (apply_flag(in)) dfs(t.target, next, depth + 1);
    while (flag_undo_.size() > undo) {
      flag_values_[flag_undo_.back().first] = flag_undo_.back().second;
      flag_undo_.pop_back();
    }
  } else if (kind_[in] == kEpsilon) {
    dfs(t.target, next, depth + 1);
  } else {
    surface_.push_back(char_of_[in]);
    dfs(t.target, next, depth + 1);
    surface_.pop_back();
  }
}

void FormWalker::dfs(uint32_t state, const Match& m, size_t depth) {
  if (depth > limits_.max_depth) return;
  size_t max_surface = headword_.size() + limits_.extra_chars;
  for (const VfstTransition& t : vfst_.state(state)) {
    if (++steps_ > limits_.max_steps) {
      truncated_ = true;
      return;
    }
    if (t.in == FINAL_SYMBOL) {
      accept(m);
      continue;
    }
    Kind in = static_cast<Kind>(kind_[t.in]);
    // Words reach the analyser lowercased, and no word holds a tag.
    if (in != kEpsilon && in != kFlag && in != kChar) continue;
    if (in == kChar && surface_.size() >= max_surface) continue;
    if (kind_[t.out] == kCompound) {
      // A new part begins where one of the readings of this part ends.
      // Many analyses of a leading part give the same surface; from the
      // same place the rest of the walk is the same, so it is walked once.
      std::array<Match, 2> parts;
      size_t count = compound_parts(m, parts);
      for (size_t i = 0; i < count && !truncated_; ++i)
        if (first_visit(t, parts[i])) follow(t, parts[i], depth);
    } else {
      Match next = m;
      if (step_output(next, t.out)) follow(t, next, depth);
    }
    if (truncated_) return;
  }
}

WalkResult FormWalker::walk(std::u32string_view headword) {
  headword_.clear();
  for (char32_t c : headword) headword_.push_back(fold_case(c));
  flag_values_.assign(vfst_.feature_count, FLAG_NEUTRAL);
  flag_undo_.clear();
  surface_.clear();
  found_.clear();
  part_visits_.clear();
  steps_ = 0;
  truncated_ = false;
  if (!headword_.empty() && headword_.size() < 0xFFFF) dfs(0, Match{}, 0);

  std::sort(found_.begin(), found_.end(),
            [](const WalkedForm& a, const WalkedForm& b) { return a.surface < b.surface; });
  WalkResult result;
  for (auto& form : found_) {
    if (!result.forms.empty() && result.forms.back().surface == form.surface) {
      WalkedForm& have = result.forms.back();
      have.possessive = have.possessive && form.possessive;
      have.derived = have.derived && form.derived;
      have.compared = have.compared && form.compared;
      have.possessive_phrase_case = have.possessive_phrase_case || form.possessive_phrase_case;
      have.verb = have.verb || form.verb;
      have.pronoun = have.pronoun || form.pronoun;
      continue;
    }
    result.forms.push_back(std::move(form));
  }
  result.steps = steps_;
  result.truncated = truncated_;
  return result;
}

}  // namespace vortelo::mkdata

// The phrase scan against a plain model of its rules: every window's key
// built afresh, every window looked up, on random texts over a small
// vocabulary whose keys are chosen where the scan's shortcuts could go wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dict/expand.h"
#include "dict/phrase_key.h"
#include "dict/resolve.h"
#include "format/inflection_value.h"
#include "tests/support/fixture_dictionary.h"
#include "text/lowercase.h"

namespace vortelo {
namespace {

// A fixed generator, so that a failure can be replayed.
struct Random {
  // The seed is the whole state, and the tests and the vocabulary each use their own. One more or
  // one fewer draw anywhere changes every later text of that generator, so a failure replays only
  // while the order of the calls stays the same.
  uint64_t state;
  // A linear congruential step that wraps at 64 bits. The low bits of such a sequence repeat after
  // short periods (the lowest one merely alternates), so they are shifted out and the upper 31
  // bits returned.
  uint64_t next() {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 33;
  }
  // The range is 0 to n - 1, and n must not be zero, because it is the divisor.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }
};

// Words that, trimmed and lowercased, make the keys below, and some that
// lowercase to other byte lengths (İ, the Kelvin sign, ẞ) or to a final sigma.
constexpr const char* PIECES[] = {
    "big",   "Big", "BIG",   "house", "party", "ab",   "AB",   "cd",     "ef",       "x",
    "y",     "z",   "w",     "kuu",   "kuusi", "Kuun", "isot", "talot",  "\u0130so", "\u212A\u212A",
    "ΑΣ",    "ας",  "ä",     "a",     "tyhjä", "tila", "big,", "(house", "\u1E9E",   "zz",
    "shown", "«x»", "rikki", "ohi",   "kk",    "ßa",   "y,",   "(",      ")",        "...",
    "\u20AC"};
// Drawn once before and once after each piece. The empty string stands three times in the fourteen
// entries, so a side stays bare in about three draws of fourteen; a closing mark may also land in
// front of a word and an opening one behind it.
constexpr const char* TRIM[] = {"",   "",  "",  "(", ")", ".",  ",",
                                "\"", "'", "[", "]", "!", "((", ")."};
constexpr const char* SPACES[] = {" ", " ", " ", "  ", "\t", "\u00A0", "\u3000", "\n"};

// Phrases of the vocabulary below, split into words, so that long windows
// come up often.
constexpr const char* PHRASES[] = {"big house party", "ab cd ef ab cd", "x y z w",    "isot talot",
                                   "x y z",           "tyhjä tila",     "zz zz",      "y, z",
                                   "big, house",      "big (house",     "ab cd",      "a b",
                                   "kuu tila",        "ab cd ef",       "kuu x y z w"};

// Draws 0 to max_words pieces, where a whole phrase counts as one piece, so the text can hold more
// words than max_words. With 0 pieces it is empty or nothing but whitespace, which the scan must
// also take.
std::string random_text(Random& r, std::size_t max_words) {
  std::string text = r.below(4) == 0 ? r.pick(SPACES) : "";
  const std::size_t words = r.below(max_words + 1);
  for (std::size_t k = 0; k < words; ++k) {
    if (k > 0) text += r.pick(SPACES);
    text += r.pick(TRIM);
    if (r.below(3) == 0) {
      for (char c : std::string_view(r.pick(PHRASES))) {
        // Each space inside a phrase becomes a drawn separator, perhaps a tab or a no-break space.
        // Window keys join their words with one plain space, so the phrase must be found all the
        // same.
        if (c == ' ') {
          text += r.pick(SPACES);
        } else {
          text += c;
        }
      }
    } else {
      text += r.pick(PIECES);
    }
    text += r.pick(TRIM);
  }
  // Whitespace at the end closes the last token inside the loop of model_tokens; without it the
  // token is closed after the loop. Both endings have to come up.
  if (r.below(4) == 0) text += r.pick(SPACES);
  return text;
}

// Separated by '|'; the euro sign is a headword of one character, too short
// to be looked up.
constexpr std::string_view HEADWORDS =
    "big|house|big house|big house party|big, house|big (house|ab|ab cd|ab cd ef ab cd|x y|x y z|"
    "y, z|house | house|i\u0307so|kk|ας|σα|kuu|kuusi|tila|zz zz|ßa|ß|«x»|shown|a b|\u20AC";

// Keys that begin with other keys and a space, keys of five words, windows
// whose first word is no key, keys with punctuation inside or a space at an
// edge, forms of several words, headwords that are also forms, entries
// without senses or without a readable record; meanings are random texts of
// the same words, so that expansions nest.
const test::OwnedDictionary& vocabulary() {
  // Built on the first call and kept until the program ends, so both tests share one dictionary,
  // and the views taken from it stay valid.
  static const test::OwnedDictionary dict = [] {
    Random r{7};
    test::FixtureDescription d;
    d.pos_names = {"noun", "verb"};
    const auto meanings = [&] {
      std::vector<test::FixtureSense> senses(1 + r.below(2), {"noun", {}});
      for (test::FixtureSense& s : senses) s.meanings.resize(1 + r.below(2));
      for (test::FixtureSense& s : senses)
        for (std::string& meaning : s.meanings) meaning = random_text(r, 6);
      return senses;
    };
    for (std::size_t at = 0; at <= HEADWORDS.size();) {
      // After the last bar find returns npos, which min turns into the length; the next start is
      // then length + 1 and ends the loop. For "big|house" the starts are 0 and 4, and then 10,
      // past the length of 9.
      const std::size_t bar = std::min(HEADWORDS.find('|', at), HEADWORDS.size());
      d.headwords.push_back({std::string(HEADWORDS.substr(at, bar - at)), meanings()});
      at = bar + 1;
    }
    d.headwords.push_back(test::headword_record("tyhjä", {0}));
    d.headwords.push_back(test::headword_record("rikki", {1, 99, 0}));
    d.headwords.push_back(test::headword_past_area("ohi", 0));
    // The lists hold repeats and forms that name themselves on purpose. "ab cd" is also a
    // headword, so it resolves to its own entry and then to "x y", its listing of itself being
    // passed over. "x y z w" is no headword and resolves through its base words alone.
    d.forms = {
        {"kuusi", {"kuu"}},
        test::form_listing("kuun", {"kuu", "kuu"}),
        {"isot talot", {"big house"}},
        {"talot", {"house"}},
        test::form_listing("x y z w", {"ab", "big", "ab"}),
        test::form_listing("tyhjä tila", {"tyhjä", "tyhjä", "tila"}),
        {"ab cd", {"ab cd", "x y"}},
        test::form_listing("rikki", {"rikki", "kuu"}),
        test::form_listing("big house party", {"tyhjä", "big"}),
        {"y", {}, multi_index_value(999)},
    };
    return test::load_fixture_or_abort(d, "model fixture");
  }();
  return dict;
}

// ---- The model ----

bool model_white(char32_t c) {
  static const std::set<char32_t> white = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                                           0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                           0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                                           0x2029, 0x202F, 0x205F, 0x3000};
  return white.contains(c);
}

// Cuts the text at whitespace and records byte offsets: " ab  c" gives "ab" at 1 to 3 and "c" at 5
// to 6. The text must be well-formed UTF-8, because the lead byte alone decides how many bytes are
// read, and it must outlive the tokens, which hold views of it.
std::vector<Token> model_tokens(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t start = 0;
  bool open = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. The no-break space C2 A0 starts as 2, and 2 << 6 | 0x20 gives 0xA0.
    char32_t c = len == 1 ? lead : lead & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) c = c << 6 | (text[pos + k] & 0x3F);
    // This line and the next still need the state before this character, so open is updated after
    // both of them.
    if (model_white(c) && open) tokens.push_back({start, pos, text.substr(start, pos - start)});
    if (!model_white(c) && !open) start = pos;
    open = !model_white(c);
    pos += len;
  }
  if (open) tokens.push_back({start, text.size(), text.substr(start)});
  return tokens;
}

// All of these are ASCII, so testing single bytes cannot cut a longer character in two. The marks
// « and » are not among them, which is why "«x»" can be a key.
bool model_trim(char c) {
  return std::string_view(".,;:!?\"'()[]").find(c) != std::string_view::npos;
}

std::size_t model_leading(std::string_view w) {
  std::size_t n = 0;
  while (n < w.size() && model_trim(w[n])) ++n;
  return n;
}

std::size_t model_trailing(std::string_view w) {
  std::size_t n = 0;
  while (n < w.size() && model_trim(w[w.size() - 1 - n])) ++n;
  return n;
}

// Trims the front of the first word and the back of the last, and leaves punctuation inside the
// window alone: "(Big, house)." becomes "big, house". The trimming comes before the lowercasing,
// which works on each word by itself.
std::string model_key(const std::vector<Token>& tokens, std::size_t i, std::size_t n) {
  std::string key;
  for (std::size_t k = i; k < i + n; ++k) {
    std::string_view w = tokens[k].text;
    if (k == i) w.remove_prefix(model_leading(w));
    // Counted on what the line above left over. A lone "(" is already empty here and loses nothing
    // more; counted on the whole word, the same character would be removed twice.
    if (k + 1 == i + n) w.remove_suffix(model_trailing(w));
    // The space is added even when the word beside it was trimmed to nothing: "house (" gives the
    // key "house " and ") house" gives " house", both of them headwords here.
    if (k > i) key += ' ';
    key += lowercase_word(w);
  }
  return key;
}

std::size_t model_chars(std::string_view s) {
  std::size_t n = 0;
  // Counts characters by passing over UTF-8 continuation bytes, so the euro sign counts as one
  // although it takes three bytes.
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The word's own entry comes first, without a base word, then the base words in stored order,
// repeats included. A base word without a readable entry is left out, but an entry without senses
// stays in, so callers have to test for senses themselves.
std::vector<Candidate> model_resolve(const Dictionary& dict, const std::string& word) {
  std::vector<Candidate> out;
  if (std::optional<Entry> own = dict.glosses.lookup(word)) out.push_back({std::nullopt, *own});
  for (std::string_view base : dict.morph.base_words(word)) {
    if (base == word) continue;
    if (std::optional<Entry> e = dict.glosses.lookup(base)) out.push_back({std::string(base), *e});
  }
  return out;
}

bool model_has_senses(const Candidate& c) {
  return !c.entry.senses.empty();
}

// Takes the longest window that resolves at each word, up to three expansions per text. The seen
// set is shared with nested calls and with the caller's later texts, and the walk is depth first:
// what is expanded inside an early meaning is no longer expanded in a later one. The order of the
// calls is thus part of the result.
std::vector<Expansion> model_expand(std::string_view text, unsigned depth,
                                    std::set<std::string>& seen, const Dictionary& dict) {
  const std::vector<Token> words = model_tokens(text);
  std::vector<Expansion> out;
  std::size_t i = 0;
  while (i < words.size() && out.size() < 3) {
    std::size_t step = 1;
    for (std::size_t n = std::min<std::size_t>(5, words.size() - i); n >= 1; --n) {
      const std::string key = model_key(words, i, n);
      if (model_chars(key) < 2) continue;
      // A phrase already seen uses up all its words, and no shorter window inside it is tried.
      // model_links differs here: with "big house" shown, it goes on to link "big" and "house" one
      // by one.
      if (seen.contains(key)) {
        step = n;
        break;
      }
      std::vector<Candidate> candidates = model_resolve(dict, key);
      if (std::none_of(candidates.begin(), candidates.end(), model_has_senses)) continue;
      // The test above asks all candidates, this loop takes just the first two. If a third is the
      // only one with senses, nothing is added, yet the window's words are still used up.
      for (std::size_t c = 0; c < std::min<std::size_t>(2, candidates.size()); ++c) {
        const Candidate& cand = candidates[c];
        if (!model_has_senses(cand) || out.size() >= 3) continue;
        const std::string target = cand.base_word.value_or(key);
        if (seen.contains(target)) continue;
        // Both texts go in before the children are built, so a meaning that mentions its own
        // phrase or base word does not expand it again. The key does not stop the second candidate
        // of this window, which is tested by its own target.
        seen.insert(key);
        seen.insert(target);
        std::vector<std::vector<Expansion>> children;
        if (depth < 2) {
          for (const GlossSense& sense : cand.entry.senses) {
            // One list per sense, even if it stays empty, with the expansions of all its meanings
            // joined in order. At depth 2 there are no lists at all.
            children.emplace_back();
            for (const std::string& meaning : sense.meanings)
              for (Expansion& e : model_expand(meaning, depth + 1, seen, dict))
                children.back().push_back(std::move(e));
          }
        }
        out.push_back({key, cand.entry, std::move(children), cand.base_word});
      }
      step = n;
      break;
    }
    i += step;
  }
  return out;
}

// Unlike model_expand, this leaves the seen set as it is and has no limit, so one target can be
// linked several times in a text.
std::vector<LinkSpan> model_links(std::string_view text, const std::set<std::string>& seen,
                                  const Dictionary& dict) {
  const std::vector<Token> tokens = model_tokens(text);
  std::vector<LinkSpan> out;
  std::size_t i = 0;
  while (i < tokens.size()) {
    std::size_t step = 1;
    for (std::size_t n = std::min<std::size_t>(5, tokens.size() - i); n >= 1; --n) {
      const std::string key = model_key(tokens, i, n);
      if (model_chars(key) < 2 || seen.contains(key)) continue;
      const std::vector<Candidate> candidates = model_resolve(dict, key);
      // Looks through all candidates, where the expansion stops after two, so a phrase can have a
      // link and no expansion.
      const auto chosen = std::find_if(candidates.begin(), candidates.end(), model_has_senses);
      if (chosen == candidates.end()) continue;
      // Offsets are bytes of the original text with the outer punctuation left out: "(Big house)."
      // gives 1 to 10. The numbers are signed because a word made of punctuation is counted from
      // both sides; "..." would run from 3 to 0, and an unsigned difference could wrap.
      const std::ptrdiff_t start =
          static_cast<std::ptrdiff_t>(tokens[i].start + model_leading(tokens[i].text));
      const std::ptrdiff_t end =
          static_cast<std::ptrdiff_t>(tokens[i + n - 1].end) -
          static_cast<std::ptrdiff_t>(model_trailing(tokens[i + n - 1].text));
      if (end <= start) continue;
      out.push_back({chosen->base_word.value_or(key), static_cast<std::size_t>(start),
                     static_cast<std::size_t>(end)});
      step = n;
      break;
    }
    i += step;
  }
  return out;
}

// Takes every window of one to five words, also those a scan steps over, so that a key wrongly put
// into a seen set is noticed as well as a missing one.
void insert_window_keys(std::string_view text, std::set<std::string>& out) {
  const std::vector<Token> tokens = model_tokens(text);
  for (std::size_t i = 0; i < tokens.size(); ++i)
    for (std::size_t n = 1; n <= 5 && i + n <= tokens.size(); ++n)
      out.insert(model_key(tokens, i, n));
}

// The headwords and the window keys of their meanings: with the keys of the
// texts scanned, every text that a scan could put into a seen set.
std::set<std::string> vocabulary_keys(const Dictionary& dict) {
  std::set<std::string> out(dict.morph.words.begin(), dict.morph.words.end());
  for (const std::string& word : dict.morph.words)
    if (std::optional<Entry> e = dict.glosses.lookup(word))
      for (const GlossSense& s : e->senses)
        for (const std::string& meaning : s.meanings) insert_window_keys(meaning, out);
  return out;
}

// These go into the seen set exactly as written. "Big" therefore does not block the key "big",
// while "house " equals the key of "house" followed by bare punctuation.
constexpr const char* SHOWN[] = {
    "shown", "big",     "Big",   "big house",       "x y",      "ab cd ef",   "kuu", "house ",
    "zz zz", "x y z w", "ab cd", "big house party", "kuu tila", "kuu x y z w"};

TEST(PhraseScanModel, TokensKeysAndCandidatesMatchTheirRules) {
  const Dictionary dict = vocabulary().view();
  Random r{1};
  for (int round = 0; round < 300; ++round) {
    const std::string text = random_text(r, 8);
    const std::vector<Token> tokens = model_tokens(text);
    // Compared first and fatally, because the words and windows below are made from the model's
    // tokens and would otherwise hide a difference in the splitting.
    ASSERT_EQ(tokenize(text), tokens) << text;
    std::vector<std::string_view> words;
    for (const Token& t : tokens) words.push_back(t.text);
    const PhraseWindows windows(words);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      for (std::size_t n = 1; n <= 5 && i + n <= tokens.size(); ++n) {
        const std::string key = model_key(tokens, i, n);
        ASSERT_EQ(windows.key(i, n), key) << text;
        ASSERT_EQ(phrase_key(std::span(words).subspan(i, n)), key) << text;
        ASSERT_EQ(resolve_word(dict, key), model_resolve(dict, key)) << key;
      }
    }
  }
}

TEST(PhraseScanModel, ExpansionsLinksAndSeenSetsMatchThePlainScan) {
  const Dictionary dict = vocabulary().view();
  const std::set<std::string> vocabulary = vocabulary_keys(dict);
  Random r{2};
  std::size_t expansions = 0;
  std::size_t links = 0;
  for (int round = 0; round < 500; ++round) {
    const std::string shown = r.pick(SHOWN);
    std::vector<std::string> texts;
    texts.resize(1 + r.below(3));
    for (std::string& text : texts) text = random_text(r, 10);
    // Views of the strings in texts, which must not be changed or resized from here to the end of
    // the round.
    const std::vector<std::string_view> meanings(texts.begin(), texts.end());
    const std::string context = "shown \"" + shown + "\", first text \"" + texts[0] + "\"";

    std::set<std::string> model_seen{shown};
    std::vector<std::vector<Expansion>> want;
    for (const std::string& text : texts) want.push_back(model_expand(text, 1, model_seen, dict));
    ASSERT_EQ(expand_meanings(shown, meanings, dict), want) << context;

    // The same scan over a set that outlives it, at either depth.
    const auto depth = static_cast<uint8_t>(1 + r.below(2));
    // Both sets start afresh here and then grow over all texts of the round, so a difference left
    // by one text also shows up in the next.
    SeenSet seen{shown};
    model_seen = {shown};
    for (const std::string& text : texts) {
      ASSERT_EQ(expand_text(text, depth, seen, dict), model_expand(text, depth, model_seen, dict))
          << context;
    }
    std::set<std::string> keys = vocabulary;
    for (const std::string& text : texts) insert_window_keys(text, keys);
    for (const std::string& key : keys)
      ASSERT_EQ(seen.contains(key), model_seen.contains(key)) << context << ", \"" << key << "\"";

    std::vector<std::vector<LinkSpan>> want_links;
    for (const std::string& text : texts) {
      // A new set for each text: links do not depend on what other texts of the entry contain.
      const std::vector<LinkSpan> got = find_links(text, SeenSet{shown}, dict);
      ASSERT_EQ(got, model_links(text, {shown}, dict))
          << "shown \"" << shown << "\", \"" << text << "\"";
      links += got.size();
      want_links.push_back(got);
    }

    // Both from one reading of the texts, as the entry pane asks for them.
    const Entry entry{{{"noun", texts}}};
    // One sense holding all the texts, so its meanings are the same list in the same order, and
    // both halves of the result can be compared with what was computed above.
    const EntryPhrases both = entry_phrases(shown, entry, dict);
    ASSERT_EQ(both.expansions, want) << context;
    ASSERT_EQ(both.links, want_links) << context;
    for (const auto& list : want) expansions += list.size();
  }
  // The texts must reach the rules at all.
  EXPECT_GT(expansions, 500u);
  // Without these lower bounds, a change to the random texts or the vocabulary could leave the
  // comparisons with empty lists on both sides and still pass.
  EXPECT_GT(links, 1000u);
}

}  // namespace
}  // namespace vortelo

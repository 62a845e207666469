#include "dict/expand.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "dict/glosses.h"
#include "dict/map_path.h"
#include "dict/morphology.h"
#include "dict/phrase_key.h"
#include "dict/record_entry.h"
#include "dict/resolve.h"
#include "text/utf8.h"

namespace vortelo {
namespace {

// Characters take at most four bytes, so only short keys need counting.
bool long_enough(const std::string& key) {
  return key.size() > 4 * (MIN_PHRASE_CHARS - 1) || count_chars(key) >= MIN_PHRASE_CHARS;
}

std::vector<std::string_view> token_texts(std::span<const Token> tokens) {
  std::vector<std::string_view> words;
  words.reserve(tokens.size());
  for (const Token& t : tokens) words.push_back(t.text);
  return words;
}

// What the two maps tell of the windows at word i, from one walk each: the
// longest window, up to `longest` words, that could be a key (a window of two
// or more words can only be one when some key begins with its words but the
// last, each followed by a space; longer windows resolve to nothing), and the
// map values of the key of each window up to that one, read on the way.
struct WordProbe {
  std::size_t possible = 1;
  std::array<WordValues, MAX_PHRASE_WORDS> values;  // [n - 1]: the window of n words
};

// Feeds the word that ends a window: the key ends before its trailing trim
// characters, so the values there are the window's; then the rest of it.
WordValues feed_last_word(MapPath& headword, MapPath& form, std::string_view word) {
  const std::size_t key_length = word.size() - trailing_trim_length(word);
  feed_together(headword, form, word.substr(0, key_length));
  const WordValues values{headword.value(), form.value()};
  if (key_length < word.size()) feed_together(headword, form, word.substr(key_length));
  return values;
}

WordProbe probe_word(const PhraseWindows& windows, std::size_t i, std::size_t longest,
                     const Dictionary& dict) {
  WordProbe probe;
  // Both maps are walked together; each walk stops on its own, as it would
  // alone.
  MapPath headword(dict.glosses.headword_map);
  MapPath form(dict.morph.inflection_map);
  probe.values[0] = feed_last_word(headword, form, windows.first_of_many(i));
  if (longest > 1 && (headword.alive() || form.alive())) {
    auto [on_headword, on_form] = feed_together(headword, form, " ");
    // Words each path took, with the space after them.
    std::size_t headword_words = on_headword ? 2 : 0, form_words = on_form ? 2 : 0;
    std::size_t n = 2;
    for (; n < longest && (on_headword || on_form); ++n) {
      probe.values[n - 1] = feed_last_word(headword, form, windows.middle(i + n - 1));
      std::tie(on_headword, on_form) = feed_together(headword, form, " ");
      if (on_headword) headword_words = n + 1;
      if (on_form) form_words = n + 1;
    }
    probe.possible = std::max({probe.possible, headword_words, form_words});
    // The longest window can be a key too: its last word is read as well.
    if (n == longest && (on_headword || on_form)) {
      probe.values[n - 1] = feed_last_word(headword, form, windows.middle(i + n - 1));
    }
  }
  return probe;
}

// A text split into its words and their windows, each word's probe made
// when first asked: the expansions and the links of a shown entry's meaning
// read the same words, so they share one.
class TextScan {
 public:
  explicit TextScan(std::string_view text)
      : tokens_(tokenize(text)),
        words_(token_texts(tokens_)),
        windows_(words_),
        probes_(words_.size()) {}

  std::span<const Token> tokens() const { return tokens_; }
  std::size_t size() const { return words_.size(); }
  const PhraseWindows& windows() const { return windows_; }
  // The probe of the windows at word i, which depends on the text alone.
  const WordProbe& probe(std::size_t i, const Dictionary& dict) {
    if (!probes_[i]) {
      probes_[i] = probe_word(windows_, i, std::min(MAX_PHRASE_WORDS, size() - i), dict);
    }
    return *probes_[i];
  }

 private:
  std::vector<Token> tokens_;
  std::vector<std::string_view> words_;
  PhraseWindows windows_;
  std::vector<std::optional<WordProbe>> probes_;
};

// A candidate of a window as a link needs it: its base word, and whether its
// entry has a sense, told without copying the entry out. Candidates whose
// record cannot be read are left out, as resolving does.
struct CheckedCandidate {
  std::optional<std::string_view> base_word;
  bool has_senses = false;
};

bool has_senses(const Candidate& c) {
  return !c.entry.senses.empty();
}

// Only windows the probe found possible are resolved, and it read their
// values. Expansions keep most of the entries they find, so they are decoded
// at once; links keep none, so their candidates are only checked.
std::vector<Candidate> resolve_window(const Dictionary& dict, const std::string& key, std::size_t n,
                                      const WordProbe& probe) {
  return resolve_word_values(dict, key, probe.values[n - 1]);
}

std::vector<CheckedCandidate> check_window(const Dictionary& dict, const std::string& key,
                                           std::size_t n, const WordProbe& probe) {
  std::vector<CheckedCandidate> checked;
  for (const CandidateSource& source : candidate_sources(dict, key, probe.values[n - 1])) {
    if (const std::optional<uint8_t> senses = senses_at_offset(dict.glosses, source.offset)) {
      checked.push_back({source.base_word, *senses > 0});
    }
  }
  return checked;
}

// What became of one window of `expand_text`.
enum class Window : uint8_t { PassedOver, Consumed };

// Steps (d) to (f) for a window whose key is long enough and not seen.
Window expand_window(const std::string& key, std::vector<Candidate> candidates, uint8_t depth,
                     SeenSet& seen, const Dictionary& dict, std::vector<Expansion>& out) {
  if (std::none_of(candidates.begin(), candidates.end(), has_senses)) return Window::PassedOver;
  const std::size_t considered = std::min(candidates.size(), CANDIDATES_PER_PHRASE);
  for (std::size_t c = 0; c < considered; ++c) {
    Candidate& candidate = candidates[c];
    if (!has_senses(candidate) || out.size() >= MAX_EXPANSIONS_PER_TEXT) continue;
    const std::string& target = candidate.base_word ? *candidate.base_word : key;
    if (seen.contains(target)) continue;
    // Both go in before the children are built, so that nothing below
    // expands this phrase again, and neither does anything after it.
    seen.insert(key);
    seen.insert(target);
    std::vector<std::vector<Expansion>> children;
    if (depth < MAX_EXPANSION_DEPTH) {
      children.reserve(candidate.entry.senses.size());
      for (const GlossSense& sense : candidate.entry.senses) {
        std::vector<Expansion>& list = children.emplace_back();
        for (const std::string& meaning : sense.meanings) {
          std::vector<Expansion> found =
              expand_text(meaning, static_cast<uint8_t>(depth + 1), seen, dict);
          std::move(found.begin(), found.end(), std::back_inserter(list));
        }
      }
    }
    out.push_back(
        {key, std::move(candidate.entry), std::move(children), std::move(candidate.base_word)});
  }
  return Window::Consumed;
}

std::vector<Expansion> expand_scanned(TextScan& scan, uint8_t depth, SeenSet& seen,
                                      const Dictionary& dict) {
  const PhraseWindows& windows = scan.windows();
  std::vector<Expansion> out;
  std::string key;
  std::size_t i = 0;
  while (i < scan.size() && out.size() < MAX_EXPANSIONS_PER_TEXT) {
    const std::size_t longest = std::min(MAX_PHRASE_WORDS, scan.size() - i);
    const WordProbe& probe = scan.probe(i, dict);
    std::size_t step = 1;
    for (std::size_t n = longest; n >= 1; --n) {
      // Past what the maps hold, only a seen key (the shown word, which no
      // map need hold) does anything: it is consumed.
      if (n > probe.possible && !seen.may_hold_spaces(n - 1)) continue;
      windows.key_into(i, n, key);
      if (!long_enough(key)) continue;
      if (seen.contains(key)) {
        step = n;
        break;
      }
      if (n > probe.possible) continue;
      if (expand_window(key, resolve_window(dict, key, n, probe), depth, seen, dict, out) ==
          Window::Consumed) {
        step = n;
        break;
      }
    }
    i += step;
  }
  return out;
}

std::vector<LinkSpan> links_scanned(TextScan& scan, const SeenSet& seen, const Dictionary& dict) {
  const std::span<const Token> tokens = scan.tokens();
  const PhraseWindows& windows = scan.windows();
  std::vector<LinkSpan> out;
  std::string key;
  std::size_t i = 0;
  while (i < tokens.size()) {
    // Windows past what the maps could hold, and seen ones, are passed over.
    const WordProbe& probe = scan.probe(i, dict);
    std::size_t step = 1;
    for (std::size_t n = probe.possible; n >= 1; --n) {
      windows.key_into(i, n, key);
      if (!long_enough(key) || seen.contains(key)) continue;
      const std::vector<CheckedCandidate> candidates = check_window(dict, key, n, probe);
      const auto chosen = std::find_if(candidates.begin(), candidates.end(),
                                       [](const CheckedCandidate& c) { return c.has_senses; });
      if (chosen == candidates.end()) continue;
      const Token& first = tokens[i];
      const Token& last = tokens[i + n - 1];
      const std::size_t start = first.start + leading_trim_length(first.text);
      const std::size_t trailing = trailing_trim_length(last.text);
      // A lone token of punctuation would have an empty (or inverted) span.
      if (last.end < start + trailing + 1) continue;
      const std::size_t end = last.end - trailing;
      out.push_back({chosen->base_word ? std::string(*chosen->base_word) : key, start, end});
      step = n;
      break;
    }
    i += step;
  }
  return out;
}

}  // namespace

std::vector<Expansion> expand_text(std::string_view text, uint8_t depth, SeenSet& seen,
                                   const Dictionary& dict) {
  TextScan scan(text);
  return expand_scanned(scan, depth, seen, dict);
}

std::vector<std::vector<Expansion>> expand_meanings(std::string_view word,
                                                    std::span<const std::string_view> meanings,
                                                    const Dictionary& dict) {
  SeenSet seen{std::string(word)};
  std::vector<std::vector<Expansion>> out;
  out.reserve(meanings.size());
  for (std::string_view meaning : meanings) out.push_back(expand_text(meaning, 1, seen, dict));
  return out;
}

std::vector<LinkSpan> find_links(std::string_view text, const SeenSet& seen,
                                 const Dictionary& dict) {
  TextScan scan(text);
  return links_scanned(scan, seen, dict);
}

std::vector<std::string_view> entry_meanings(const Entry& entry) {
  std::vector<std::string_view> meanings;
  for (const GlossSense& sense : entry.senses)
    for (const std::string& meaning : sense.meanings) meanings.push_back(meaning);
  return meanings;
}

std::vector<std::vector<Expansion>> expand_entry(std::string_view word, const Entry& entry,
                                                 const Dictionary& dict) {
  return expand_meanings(word, entry_meanings(entry), dict);
}

EntryPhrases entry_phrases(std::string_view word, const Entry& entry, const Dictionary& dict) {
  std::vector<TextScan> scans;
  for (std::string_view meaning : entry_meanings(entry)) scans.emplace_back(meaning);
  EntryPhrases phrases;
  phrases.expansions.reserve(scans.size());
  phrases.links.reserve(scans.size());
  SeenSet expanded{std::string(word)};
  for (TextScan& scan : scans)
    phrases.expansions.push_back(expand_scanned(scan, 1, expanded, dict));
  const SeenSet linked{std::string(word)};
  for (TextScan& scan : scans) phrases.links.push_back(links_scanned(scan, linked, dict));
  return phrases;
}

std::vector<std::vector<LinkSpan>> entry_links(std::string_view word, const Entry& entry,
                                               const Dictionary& dict) {
  const SeenSet seen{std::string(word)};
  std::vector<std::vector<LinkSpan>> out;
  for (std::string_view meaning : entry_meanings(entry))
    out.push_back(find_links(meaning, seen, dict));
  return out;
}

}  // namespace vortelo

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dict/dictionary.h"
#include "dict/seen_set.h"
#include "format/gloss_record.h"
#include "text/tokenize.h"

namespace vortelo {

// Longest phrase window, in words.
inline constexpr std::size_t MAX_PHRASE_WORDS = 5;
// Keys of fewer characters are never looked up.
inline constexpr std::size_t MIN_PHRASE_CHARS = 2;
// Most expansions made for one text.
inline constexpr std::size_t MAX_EXPANSIONS_PER_TEXT = 3;
// Candidates of a phrase considered for expansion.
inline constexpr std::size_t CANDIDATES_PER_PHRASE = 2;
// Expansions nest one level below the shown entry's.
inline constexpr uint8_t MAX_EXPANSION_DEPTH = 2;

// A headword phrase found in a meaning, with the entry it reached (at least one
// sense). An expansion made at depth 1 has one child list per sense of
// `entry`; one made at depth 2 has none.
struct Expansion {
  std::string phrase;
  Entry entry;
  std::vector<std::vector<Expansion>> children;
  std::optional<std::string> base_word;

  friend bool operator==(const Expansion&, const Expansion&) = default;
};

// A clickable byte range [start, end) of a meaning text and the word a click
// searches for.
struct LinkSpan {
  std::string target;
  std::size_t start = 0;
  std::size_t end = 0;

  friend bool operator==(const LinkSpan&, const LinkSpan&) = default;
};

// Up to three expansions of the phrases of `text`, in the order found;
// extends `seen` with every phrase and target it expands, children first.
std::vector<Expansion> expand_text(std::string_view text, uint8_t depth, SeenSet& seen,
                                   const Dictionary& dict);

// One expansion list per meaning, all sharing one `seen` that starts with the
// shown word exactly as given.
std::vector<std::vector<Expansion>> expand_meanings(std::string_view word,
                                                    std::span<const std::string_view> meanings,
                                                    const Dictionary& dict);

// The link spans of `text`, in text order, never overlapping; `seen` is only
// read.
std::vector<LinkSpan> find_links(std::string_view text, const SeenSet& seen,
                                 const Dictionary& dict);

// Every meaning of every sense of an entry (views of it), sense by sense: the
// order in which the two lists below run parallel.
std::vector<std::string_view> entry_meanings(const Entry& entry);

// The expansions and the links of the shown entry, one list per meaning in
// `entry_meanings` order.
std::vector<std::vector<Expansion>> expand_entry(std::string_view word, const Entry& entry,
                                                 const Dictionary& dict);
std::vector<std::vector<LinkSpan>> entry_links(std::string_view word, const Entry& entry,
                                               const Dictionary& dict);

// Both, as `expand_entry` and `entry_links` give them, from one reading of
// each meaning: its words are split, lowercased and looked up in the maps
// once for the two.
struct EntryPhrases {
  std::vector<std::vector<Expansion>> expansions;
  std::vector<std::vector<LinkSpan>> links;
};
EntryPhrases entry_phrases(std::string_view word, const Entry& entry, const Dictionary& dict);

}  // namespace vortelo

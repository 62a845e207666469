#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vortelo {

// Prefix searches reserve room for their limit up to this many results, so
// that an unbounded limit cannot ask for an impossible allocation.
inline constexpr std::size_t MAX_RESERVED_RESULTS = 1024;

// A headword that begins with the query, with its headword map value: the
// byte offset of its gloss record.
struct Match {
  std::string word;
  uint64_t offset = 0;

  friend bool operator==(const Match&, const Match&) = default;
};

// An inflected form that begins with the query, with the base words its value
// names in stored order, duplicates kept; never empty. The views borrow the
// base word list of the `Morphology` searched.
struct InflectionMatch {
  std::string form;
  std::vector<std::string_view> base_words;

  friend bool operator==(const InflectionMatch&, const InflectionMatch&) = default;
};

// One row of the inflections list: a form and one of its base words, which
// never equals the form.
struct InflectionRow {
  std::string form;
  std::string base_word;

  friend bool operator==(const InflectionRow&, const InflectionRow&) = default;
};

}  // namespace vortelo

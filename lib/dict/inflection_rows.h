#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "dict/search_results.h"

namespace vortelo {

// The flattening of inflection matches into rows of one base word each; it
// owns the matches it walks.
struct InflectionRowCursor {
  std::vector<InflectionMatch> matches;
  std::size_t match = 0;      // the match being walked
  std::size_t base_word = 0;  // its next base word
};

InflectionRowCursor inflection_rows(std::vector<InflectionMatch> matches);

// The next row in match order and, within a match, base word order; a base
// word equal to its form gives no row. Nothing once every match is used up.
std::optional<InflectionRow> inflection_rows_next(InflectionRowCursor& cursor);

}  // namespace vortelo

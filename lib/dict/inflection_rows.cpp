/*
 * Turns inflection matches into rows on demand: the cursor keeps its place between calls, so each
 * call resumes after the base word last examined.
 */
#include "dict/inflection_rows.h"

#include <utility>

namespace vortelo {

InflectionRowCursor inflection_rows(std::vector<InflectionMatch> matches) {
  return {std::move(matches), 0, 0};
}

std::optional<InflectionRow> inflection_rows_next(InflectionRowCursor& cursor) {
  while (cursor.match < cursor.matches.size()) {
    const InflectionMatch& m = cursor.matches[cursor.match];
    while (cursor.base_word < m.base_words.size()) {
      // Advancing before the comparison keeps a skipped base word from being read again.
      const std::string_view base = m.base_words[cursor.base_word++];
      if (base != m.form) return InflectionRow{m.form, std::string(base)};
    }
    ++cursor.match;
    cursor.base_word = 0;
  }
  return std::nullopt;
}

}  // namespace vortelo

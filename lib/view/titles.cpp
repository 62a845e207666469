#include "view/titles.h"

#include <cstddef>

#include "text/utf8.h"

namespace vortelo {

namespace {

// The sum is taken in 16 bits, like the width it is compared with.
bool fits(std::string_view title, uint16_t width) {
  return static_cast<uint16_t>(count_chars(title) + 2) <= width;
}

template <class T>
std::size_t pick_index(std::span<const T> candidates, uint16_t width) {
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (fits(candidates[i], width)) return i;
  }
  return candidates.size() - 1;
}

}  // namespace

std::string_view pick_title(std::span<const std::string_view> candidates, uint16_t width) {
  return candidates[pick_index(candidates, width)];
}

std::string_view pick_title_with_hint(bool query_is_empty,
                                      std::span<const std::string_view> candidates,
                                      uint16_t width) {
  // A lone candidate has no hint to leave out.
  bool drop_hint = !query_is_empty && candidates.size() > 1;
  return pick_title(drop_hint ? candidates.subspan(1) : candidates, width);
}

std::string fit_title(std::span<const std::string> candidates, uint16_t width) {
  if (candidates.empty()) return {};
  return candidates[pick_index(candidates, width)];
}

}  // namespace vortelo

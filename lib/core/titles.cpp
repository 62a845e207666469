#include "core/titles.h"

#include <cstddef>

namespace vortelo {

namespace {

// Scalar values of well-formed UTF-8: every byte that is not a continuation.
std::size_t char_count(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// The sum is kept to 16 bits, as the width is, so a huge candidate wraps
// around exactly as the width arithmetic of the panes does.
bool fits(std::string_view title, uint16_t width) {
  return static_cast<uint16_t>(char_count(title) + 2) <= width;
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

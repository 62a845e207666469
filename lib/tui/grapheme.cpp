#include "tui/grapheme.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>

#include "text/utf8.h"

namespace vortelo::tui {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

bool is_control(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

std::size_t char_width(char32_t cp) {
  const int w = utf8proc_charwidth(static_cast<utf8proc_int32_t>(cp));
  return w <= 0 ? 0 : static_cast<std::size_t>(std::min(w, 2));
}

}  // namespace

bool GraphemeCursor::next(Grapheme& out) {
  if (pos_ >= text_.size()) return false;
  // Printable ASCII before ASCII or the end is a grapheme of its own: the
  // common case needs no character tables.
  const auto byte = static_cast<unsigned char>(text_[pos_]);
  if (byte >= 0x20 && byte < 0x7F &&
      (pos_ + 1 == text_.size() || static_cast<unsigned char>(text_[pos_ + 1]) < 0x80)) {
    out = Grapheme{text_.substr(pos_, 1), 1, false};
    ++pos_;
    return true;
  }
  const Utf8Char first = decode_utf8(text_, pos_);
  if (first.length == 0) {
    ++pos_;
    out = Grapheme{REPLACEMENT, 1, false};
    return true;
  }
  const std::size_t start = pos_;
  pos_ += first.length;
  bool control = is_control(first.cp);
  // A cluster is as wide as its widest character: a base letter with
  // combining marks takes one cell, an emoji sequence or a Hangul syllable
  // built of jamo takes two.
  std::size_t width = char_width(first.cp);
  utf8proc_int32_t state = 0;
  char32_t previous = first.cp;
  while (pos_ < text_.size()) {
    const Utf8Char d = decode_utf8(text_, pos_);
    if (d.length == 0) break;
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                         static_cast<utf8proc_int32_t>(d.cp), &state)) {
      break;
    }
    control = control || is_control(d.cp);
    width = std::max(width, char_width(d.cp));
    previous = d.cp;
    pos_ += d.length;
  }
  out = Grapheme{text_.substr(start, pos_ - start), control ? 0 : width, control};
  return true;
}

std::size_t display_width(std::string_view text) {
  std::size_t total = 0;
  GraphemeCursor cursor(text);
  Grapheme g;
  while (cursor.next(g)) total += g.width;
  return total;
}

std::size_t fitting_prefix(std::string_view text, std::size_t cells) {
  std::size_t total = 0;
  GraphemeCursor cursor(text);
  Grapheme g;
  while (cursor.next(g)) {
    total += g.width;
    if (total > cells) break;
  }
  return cursor.position();
}

}  // namespace vortelo::tui

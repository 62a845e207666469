#pragma once

#include <cstddef>
#include <string_view>

namespace vortelo::tui {

// One user-perceived character of a UTF-8 text and the terminal cells it
// takes (0, 1 or 2). Each invalid byte comes out as its own grapheme whose
// `bytes` are U+FFFD, so that nothing malformed reaches the terminal.
struct Grapheme {
  std::string_view bytes;
  std::size_t width = 0;
  // Holds a control character (C0, DEL or C1): never drawn.
  bool control = false;
};

// Walks the graphemes of a text, front to back.
class GraphemeCursor {
 public:
  explicit GraphemeCursor(std::string_view text) : text_(text) {}
  // False at the end of the text.
  bool next(Grapheme& out);
  // Bytes of the text walked so far.
  std::size_t position() const { return pos_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Terminal cells the text takes when drawn (control characters take none).
std::size_t display_width(std::string_view text);

// Bytes at the front of `text` up to and including the first grapheme that
// ends past `cells` cells; all of it when it fits. Drawn into at most `cells`
// cells, that part shows what the whole text shows, so a long text costs only
// what can be seen.
std::size_t fitting_prefix(std::string_view text, std::size_t cells);

}  // namespace vortelo::tui

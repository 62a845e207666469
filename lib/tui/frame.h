#pragma once

#include <optional>

#include "tui/buffer.h"
#include "tui/rect.h"

namespace vortelo::tui {

// One drawing pass over a buffer. Widgets are drawn by free functions
// `render(widget, area, buffer)` (and `render(widget, area, buffer, state)`
// for the stateful ones) found next to each widget.
class Frame {
 public:
  explicit Frame(Buffer& buffer) : buffer_(&buffer) {}

  // The whole area being drawn.
  Rect area() const { return buffer_->area(); }
  Buffer& buffer() { return *buffer_; }

  template <class Widget>
  void render_widget(const Widget& widget, Rect area) {
    render(widget, area, *buffer_);
  }
  template <class Widget, class State>
  void render_stateful_widget(const Widget& widget, Rect area, State& state) {
    render(widget, area, *buffer_, state);
  }

  // Where the terminal cursor should be shown after this frame; without a
  // position the cursor is hidden.
  void set_cursor_position(Position p) { cursor_ = p; }
  std::optional<Position> cursor_position() const { return cursor_; }

 private:
  Buffer* buffer_;
  std::optional<Position> cursor_{};
};

}  // namespace vortelo::tui

#pragma once

#include <functional>
#include <string_view>

#include "error/error.h"
#include "term/terminal_size.h"
#include "tui/buffer.h"
#include "tui/frame.h"

namespace vortelo::term {

// Where a terminal object writes its bytes and how it learns the size.
struct TerminalOutput {
  std::function<Result<void>(std::string_view)> write{};
  std::function<Result<void>()> flush{};
  std::function<Result<Size>()> size{};
};

// Standard output, sized by `terminal_size`.
TerminalOutput stdout_output();

// A full-screen drawing surface with two cell buffers: each draw sends only
// the cells that changed since the last one.
class Terminal {
 public:
  // Over standard output, colours as `colors_enabled` says. Fails when the
  // size cannot be had.
  static Result<Terminal> create();
  static Result<Terminal> create(TerminalOutput output, bool colors);

  Terminal(Terminal&& other) noexcept;
  Terminal& operator=(Terminal&& other) = delete;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  // Shows the cursor when a draw left it hidden; a failure there is printed
  // to standard error as "Failed to show the cursor: " and the error.
  ~Terminal();

  using DrawCallback = std::function<void(tui::Frame&)>;
  // Fits the buffers to the terminal size (clearing the screen when it
  // changed, and before the first draw), runs `render` on a frame over the
  // whole terminal, writes the changed cells, hides the cursor unless the
  // frame set a position (then shows it there), and flushes.
  Result<void> draw(const DrawCallback& render);

  Result<void> show_cursor();
  // What the screen shows is unknown (the program was stopped): the next
  // draw clears it and draws everything.
  void forget_screen() { cleared_ = false; }

  // What the last draw put on the screen.
  const tui::Buffer& last_frame() const { return buffers_[1 - current_]; }
  bool cursor_hidden() const { return cursor_hidden_; }

 private:
  Terminal(TerminalOutput output, bool colors, Size size);

  TerminalOutput output_;
  bool colors_ = true;
  bool live_ = true;  // false once moved from
  bool cleared_ = false;
  bool cursor_hidden_ = false;
  tui::Buffer buffers_[2];
  int current_ = 0;
};

}  // namespace vortelo::term

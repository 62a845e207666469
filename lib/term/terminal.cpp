#include "term/terminal.h"

#include <cstdio>
#include <string>

#include "term/output.h"
#include "tui/diff.h"
#include "tui/escape.h"

namespace vortelo::term {

TerminalOutput stdout_output() {
  return TerminalOutput{write_stdout, flush_stdout, terminal_size};
}

Result<Terminal> Terminal::create() {
  return create(stdout_output(), colors_enabled());
}

Result<Terminal> Terminal::create(TerminalOutput output, bool colors) {
  const Result<Size> size = output.size();
  if (!size) return std::unexpected(size.error());
  return Terminal(std::move(output), colors, *size);
}

Terminal::Terminal(TerminalOutput output, bool colors, Size size)
    : output_(std::move(output)), colors_(colors) {
  const tui::Rect area{0, 0, size.cols, size.rows};
  buffers_[0].resize(area);
  buffers_[1].resize(area);
}

Terminal::Terminal(Terminal&& other) noexcept
    : output_(std::move(other.output_)),
      colors_(other.colors_),
      live_(other.live_),
      cleared_(other.cleared_),
      cursor_hidden_(other.cursor_hidden_),
      buffers_{std::move(other.buffers_[0]), std::move(other.buffers_[1])},
      current_(other.current_) {
  other.live_ = false;
}

Terminal::~Terminal() {
  if (!live_ || !cursor_hidden_) return;
  const Result<void> shown = show_cursor();
  if (!shown)
    std::fprintf(stderr, "Failed to show the cursor: %s\n", shown.error().report().c_str());
}

Result<void> Terminal::draw(const DrawCallback& render) {
  const Result<Size> size = output_.size();
  if (!size) return std::unexpected(size.error());
  const tui::Rect area{0, 0, size->cols, size->rows};

  std::string bytes;
  // Nothing is known of what the screen shows before the first draw or
  // after a size change: clear it and draw everything afresh.
  if (!cleared_ || area != buffers_[current_].area()) {
    buffers_[0].resize(area);
    buffers_[1].resize(area);
    bytes += tui::CLEAR_ALL;
    cleared_ = true;
  }

  tui::Frame frame(buffers_[current_]);
  render(frame);
  bytes += tui::diff_bytes(buffers_[1 - current_], buffers_[current_], colors_);
  if (const auto cursor = frame.cursor_position()) {
    bytes += tui::SHOW_CURSOR;
    bytes += tui::cursor_to(cursor->x, cursor->y);
  } else {
    bytes += tui::HIDE_CURSOR;
  }
  if (const Result<void> written = output_.write(bytes); !written) return written;
  cursor_hidden_ = !frame.cursor_position().has_value();

  current_ = 1 - current_;
  buffers_[current_].reset();
  return output_.flush();
}

Result<void> Terminal::show_cursor() {
  if (const Result<void> written = output_.write(tui::SHOW_CURSOR); !written) return written;
  if (const Result<void> flushed = output_.flush(); !flushed) return flushed;
  cursor_hidden_ = false;
  return {};
}

}  // namespace vortelo::term

// A small full-screen program for the real-terminal test: it enters raw mode
// and the alternate screen, draws a box, shows and records every event it
// reads (one line each in the file named by its argument), and leaves on "q"
// or after ten seconds, restoring the terminal.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "term/event_source.h"
#include "term/output.h"
#include "term/raw_mode.h"
#include "term/terminal.h"
#include "tui/block.h"
#include "tui/paragraph.h"

namespace {

using namespace vortelo;

Result<void> run(std::FILE* log) {
  auto raw = term::RawMode::enable();
  if (!raw) return std::unexpected(raw.error());
  if (auto r = term::write_stdout(term::ENTER_ALTERNATE_SCREEN); !r) return r;
  if (auto r = term::write_stdout(term::ENABLE_MOUSE_CAPTURE); !r) return r;
  auto terminal = term::Terminal::create();
  if (!terminal) return std::unexpected(terminal.error());
  auto events = term::EventSource::open();
  if (!events) return std::unexpected(events.error());

  std::vector<std::string> seen;
  const auto draw = [&](tui::Frame& f) {
    tui::Text text;
    text.lines.push_back(tui::Line::raw("size " + std::to_string(f.area().width) + "x" +
                                        std::to_string(f.area().height)));
    for (const std::string& s : seen) text.lines.push_back(tui::Line::raw("got " + s));
    const std::size_t shown = f.area().height > 3 ? f.area().height - 3u : 0u;
    const auto scroll = text.lines.size() > shown ? text.lines.size() - shown : 0u;
    f.render_widget(tui::Paragraph{.text = text,
                                   .block = tui::Block{.title = tui::Line::raw(" demo "),
                                                       .border_style = {.fg = tui::Color::Cyan}},
                                   .scroll = static_cast<std::uint16_t>(scroll)},
                    f.area());
  };

  Result<void> result;
  const auto give_up_at = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool quit = false;
  while (!quit && std::chrono::steady_clock::now() < give_up_at) {
    if (result = terminal->draw(draw); !result) break;
    auto ready = events->poll(std::chrono::milliseconds(250));
    if (!ready) {
      result = std::unexpected(ready.error());
      break;
    }
    if (!*ready) continue;
    auto event = events->read();
    if (!event) {
      result = std::unexpected(event.error());
      break;
    }
    const std::string text = term::describe(*event);
    std::fprintf(log, "%s\n", text.c_str());
    std::fflush(log);
    seen.push_back(text);
    const auto* key = std::get_if<term::KeyEvent>(&*event);
    quit = key != nullptr && key->code == term::KeyCode::Char && key->ch == U'q';
  }

  // Restore in the program's order; the first failure wins.
  if (auto r = raw->disable(); !r) return r;
  if (auto r = term::write_stdout(term::DISABLE_MOUSE_CAPTURE); !r) return r;
  if (auto r = term::write_stdout(term::LEAVE_ALTERNATE_SCREEN); !r) return r;
  if (auto r = terminal->show_cursor(); !r) return r;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: term_demo EVENT_LOG\n");
    return 2;
  }
  std::FILE* log = std::fopen(argv[1], "w");
  if (log == nullptr) return 2;
  const Result<void> r = run(log);
  std::fclose(log);
  if (!r) {
    std::fprintf(stderr, "Error: %s\n", r.error().report().c_str());
    return 1;
  }
  return 0;
}

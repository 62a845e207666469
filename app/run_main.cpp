#include "app/run_main.h"

#include <utility>

#include "app/embedded_data.h"
#include "app/event_loop.h"
#include "app/layout_file.h"
#include "dict/load_dictionary.h"
#include "model/app_state.h"
#include "term/event_source.h"
#include "term/output.h"
#include "term/signal_restore.h"

namespace vortelo {

namespace {

// The alternate screen and mouse reporting; whatever was switched on stays
// on when a later step fails.
Result<void> enter_screen_modes() {
  if (auto ok = term::write_stdout(term::ENTER_ALTERNATE_SCREEN); !ok) return ok;
  if (auto ok = term::write_stdout(term::ENABLE_MOUSE_CAPTURE); !ok) return ok;
  return term::flush_stdout();
}

Result<void> leave_screen_modes(term::Terminal& terminal) {
  if (auto ok = term::write_stdout(term::DISABLE_MOUSE_CAPTURE); !ok) return ok;
  if (auto ok = term::write_stdout(term::LEAVE_ALTERNATE_SCREEN); !ok) return ok;
  if (auto ok = term::flush_stdout(); !ok) return ok;
  return terminal.show_cursor();
}

Result<void> open_events_and_loop(term::Terminal& terminal, AppState& state, ViewCache& view) {
  auto events = term::EventSource::open();
  if (!events) return std::unexpected(events.error());
  return run_loop(terminal, *events, state, view,
                  [](const LayoutConfig& config) { save_layout(config); });
}

}  // namespace

Result<void> run_main() {
  auto dictionary = load_dictionary(embedded_data());
  if (!dictionary) return std::unexpected(dictionary.error());

  // A failed write is then an error to report after the terminal is back.
  term::ignore_write_signals();
  auto raw_mode = term::RawMode::enable();
  if (!raw_mode) return std::unexpected(raw_mode.error());
  // Put back before raw mode is, so declared after it.
  auto signal_restore = term::SignalRestore::install(raw_mode->fd(), raw_mode->saved_settings());
  if (!signal_restore) return std::unexpected(signal_restore.error());
  if (auto ok = enter_screen_modes(); !ok) return ok;
  auto terminal = term::Terminal::create();
  if (!terminal) return std::unexpected(terminal.error());

  // Declared after the terminal object, so that the state (and the loaded
  // data) is released first.
  AppState state(std::move(dictionary->glosses), std::move(dictionary->morph), read_layout_file());
  ViewCache view;
  Result<void> loop = open_events_and_loop(*terminal, state, view);
  signal_restore->ending();
  return restore_terminal(*terminal, *raw_mode, view, std::move(loop));
}

Result<void> restore_terminal(term::Terminal& terminal, term::RawMode& raw_mode, ViewCache& view,
                              Result<void> loop_result) {
  view.cache_valid = false;
  view.cached_lines = {};
  view.line_links = {};
  if (auto ok = raw_mode.disable(); !ok) return ok;
  if (auto ok = leave_screen_modes(terminal); !ok) {
    // Standard output is gone (a pipe whose reader quit), but the terminal
    // still has the modes switched on.
    term::write_to_terminal(term::RESET_SCREEN_MODES);
    return ok;
  }
  return loop_result;
}

}  // namespace vortelo

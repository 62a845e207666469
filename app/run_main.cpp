#include "app/run_main.h"

#include <utility>

#include "app/embedded_data.h"
#include "app/event_loop.h"
#include "app/layout_file.h"
#include "dict/glosses.h"
#include "dict/morphology.h"
#include "model/app_state.h"
#include "term/event_source.h"
#include "term/output.h"

namespace vortelo {

namespace {

// Raw mode, the alternate screen and mouse reporting; whatever was switched
// on stays on when a later step fails.
Result<term::RawMode> enter_full_screen() {
  auto raw_mode = term::RawMode::enable();
  if (!raw_mode) return raw_mode;
  if (auto ok = term::write_stdout(term::kEnterAlternateScreen); !ok) {
    return std::unexpected(ok.error());
  }
  if (auto ok = term::write_stdout(term::kEnableMouseCapture); !ok) {
    return std::unexpected(ok.error());
  }
  if (auto ok = term::flush_stdout(); !ok) return std::unexpected(ok.error());
  return raw_mode;
}

Result<void> open_events_and_loop(term::Terminal& terminal, AppState& state, ViewCache& view) {
  auto events = term::EventSource::open();
  if (!events) return std::unexpected(events.error());
  return run_loop(terminal, *events, state, view,
                  [](const LayoutConfig& config) { save_layout(config); });
}

}  // namespace

Result<void> run_main() {
  const EmbeddedData data = embedded_data();
  // The base word list is made while the record area decompresses; a
  // failure of the glosses is still the one reported first.
  auto pending = begin_glosses_load(data.glosses_fst, data.glosses_bin);
  if (!pending) return std::unexpected(pending.error());
  auto morph =
      Morphology::load(data.inflections_fst, data.inflections_multi, pending->headword_map);
  auto glosses = finish_glosses_load(std::move(*pending));
  if (!glosses) return std::unexpected(glosses.error());
  if (!morph) return std::unexpected(morph.error());

  auto raw_mode = enter_full_screen();
  if (!raw_mode) return std::unexpected(raw_mode.error());
  auto terminal = term::Terminal::create();
  if (!terminal) return std::unexpected(terminal.error());

  // Declared after the terminal object, so that the state (and the loaded
  // data) is released first.
  AppState state(std::move(*glosses), std::move(*morph), read_layout_file());
  ViewCache view;
  Result<void> loop = open_events_and_loop(*terminal, state, view);
  return restore_terminal(*terminal, *raw_mode, view, std::move(loop));
}

Result<void> restore_terminal(term::Terminal& terminal, term::RawMode& raw_mode, ViewCache& view,
                              Result<void> loop_result) {
  view.cache_valid = false;
  view.cached_lines = {};
  view.line_links = {};
  if (auto ok = raw_mode.disable(); !ok) return ok;
  if (auto ok = term::write_stdout(term::kDisableMouseCapture); !ok) return ok;
  if (auto ok = term::write_stdout(term::kLeaveAlternateScreen); !ok) return ok;
  if (auto ok = term::flush_stdout(); !ok) return ok;
  if (auto ok = terminal.show_cursor(); !ok) return ok;
  return loop_result;
}

}  // namespace vortelo

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dict/expand.h"
#include "dict/glosses.h"
#include "dict/inflection_rows.h"
#include "dict/morphology.h"
#include "dict/search_results.h"
#include "format/gloss_record.h"
#include "model/action.h"
#include "model/focus.h"
#include "model/layout_config.h"

namespace vortelo {

// Most rows either result list holds.
inline constexpr std::size_t RESULT_LIMIT = 100;
// Number of legal documents the viewer cycles through.
inline constexpr std::size_t LEGAL_DOCUMENT_COUNT = 4;

// The one application state: everything the screen shows, and the loaded
// dictionary. Every user action goes through `apply`; besides it only the
// divider drag (layout_config) and the drawing (clamped scroll offsets)
// write here.
struct AppState {
  AppState(Glosses loaded_glosses, Morphology loaded_morph, LayoutConfig layout);

  std::string query;
  std::vector<Match> matches;
  // One list per meaning of the shown entry, all senses in record order.
  std::vector<std::vector<Expansion>> expansions;
  // Parallel to `expansions`.
  std::vector<std::vector<LinkSpan>> links;
  // The expansions of the entry put aside by Enter.
  std::vector<std::vector<Expansion>> previous_expansions;
  std::vector<InflectionRow> inflections;
  Glosses glosses;
  Morphology morph;
  // May name a word that has no entry; present whenever current_entry is.
  std::optional<std::string> current_word;
  std::optional<Entry> current_entry;
  std::optional<std::string> previous_word;
  std::optional<Entry> previous_entry;
  std::size_t selected_match = 0;
  std::size_t selected_inflection = 0;
  // Raised by every action; keys the entry pane's line cache.
  uint64_t revision = 0;
  // Read only while legal_document is present; zeroed whenever one opens.
  uint16_t legal_scroll = 0;
  std::optional<std::size_t> legal_document;  // 0..3 while the viewer is open
  LayoutConfig layout_config;
  uint16_t entry_scroll = 0;
  // The query is not empty and found neither a headword nor a form.
  bool no_matches = false;
  bool fullscreen = false;
  Focus focus = Focus::Matches;

  // The reducer: raises `revision`, then applies the action.
  void apply(Action action);

  // The dictionary as the phrase finder reads it.
  Dictionary dictionary() const { return Dictionary{glosses, morph}; }

  // Reruns both searches for the query, resets selections and focus, forgets
  // the put-aside entry and refreshes the shown entry.
  void query_changed();
  // Picks the word to show from the focused list (or the query's base words)
  // and brings the shown entry, its expansions and links up to date; the
  // costly phrase scan runs only when the word changed or had no entry.
  void refresh_entry();
  // No word shown; scroll and put-aside entry untouched.
  void clear_entry();
  // Moves the focus and refreshes the entry, unless nothing changes.
  void set_focus(Focus f);

 private:
  struct ActionStep;
  void apply_while_document_shown(Action& action);
  void move_selection(std::ptrdiff_t delta);
  void enter();
  void put_aside();
  void leave_fullscreen();
};

// The document after `document` in the viewer's fixed cyclic order.
std::size_t next_document(std::size_t document);

// `offset` moved by `delta`, held within 0..65535.
uint16_t scroll_by(uint16_t offset, std::ptrdiff_t delta);

}  // namespace vortelo

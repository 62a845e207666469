#include "model/app_state.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <variant>

#include "text/utf8.h"

namespace vortelo {

namespace {

// The selection moved by `delta` within a list of `size` rows (size > 0).
std::size_t clamp_selection(std::size_t selection, std::ptrdiff_t delta, std::size_t size) {
  const std::size_t last = size - 1;
  if (delta < 0) {
    const auto back = static_cast<std::size_t>(-(delta + 1)) + 1;  // |delta| without overflow
    return back >= selection ? 0 : std::min(selection - back, last);
  }
  const auto ahead = static_cast<std::size_t>(delta);
  return ahead >= last || selection >= last - ahead ? last : selection + ahead;
}

// Drops the last scalar value of a UTF-8 text, if any.
void pop_last_char(std::string& text) {
  text.erase(last_char_start(text));
}

}  // namespace

uint16_t scroll_by(uint16_t offset, std::ptrdiff_t delta) {
  if (delta < 0) {
    const auto back = static_cast<std::size_t>(-(delta + 1)) + 1;
    return back >= offset ? 0 : static_cast<uint16_t>(offset - back);
  }
  const auto ahead = static_cast<std::size_t>(delta);
  return ahead >= 65535u - offset ? uint16_t{65535} : static_cast<uint16_t>(offset + ahead);
}

std::size_t next_document(std::size_t document) {
  return (document + 1) % LEGAL_DOCUMENT_COUNT;
}

AppState::AppState(Glosses loaded_glosses, Morphology loaded_morph, LayoutConfig layout)
    : glosses(std::move(loaded_glosses)), morph(std::move(loaded_morph)), layout_config(layout) {}

// One step per kind of action; a nested struct, so it may use the state's
// private steps.
struct AppState::ActionStep {
  AppState& s;

  void operator()(const action::InsertChar& a) const {
    s.leave_fullscreen();
    append_utf8(s.query, a.ch);
    s.query_changed();
  }
  void operator()(const action::Backspace&) const {
    s.leave_fullscreen();
    pop_last_char(s.query);
    s.query_changed();
  }
  void operator()(const action::Move& a) const {
    if (s.fullscreen) {
      s.entry_scroll = scroll_by(s.entry_scroll, a.delta);
    } else {
      s.move_selection(a.delta);
    }
  }
  void operator()(const action::Scroll& a) const {
    s.entry_scroll = scroll_by(s.entry_scroll, a.delta);
  }
  void operator()(const action::Enter&) const {
    if (s.fullscreen) {
      s.leave_fullscreen();
    } else {
      s.enter();
    }
  }
  void operator()(const action::Tab&) const {
    const bool to_inflections = s.focus == Focus::Matches && !s.inflections.empty();
    s.set_focus(to_inflections ? Focus::Inflections : Focus::Matches);
  }
  void operator()(const action::SetFocus& a) const { s.set_focus(a.focus); }
  void operator()(const action::ToggleFullscreen&) const {
    s.fullscreen = !s.fullscreen;
    s.entry_scroll = 0;
  }
  void operator()(const action::SelectMatch& a) const {
    s.selected_match = a.index;
    s.focus = Focus::Matches;
    s.refresh_entry();
  }
  void operator()(const action::SelectInflection& a) const {
    s.selected_inflection = a.index;
    s.focus = Focus::Inflections;
    s.refresh_entry();
  }
  void operator()(action::SetQuery& a) const {
    s.query = std::move(a.text);
    s.query_changed();
  }
  void operator()(const action::OpenLegal&) const {
    s.legal_document = 0;
    s.legal_scroll = 0;
  }
  void operator()(const action::Close&) const {}
};

void AppState::apply(Action action) {
  ++revision;
  if (legal_document) {
    apply_while_document_shown(action);
    return;
  }
  std::visit(ActionStep{*this}, action);
}

void AppState::apply_while_document_shown(Action& action) {
  if (const auto* move = std::get_if<action::Move>(&action)) {
    legal_scroll = scroll_by(legal_scroll, move->delta);
  } else if (const auto* scroll = std::get_if<action::Scroll>(&action)) {
    legal_scroll = scroll_by(legal_scroll, scroll->delta);
  } else if (std::holds_alternative<action::Tab>(action)) {
    legal_document = next_document(*legal_document);
    legal_scroll = 0;
  } else if (std::holds_alternative<action::OpenLegal>(action) ||
             std::holds_alternative<action::Close>(action)) {
    legal_document.reset();
  }
}

void AppState::leave_fullscreen() {
  if (!fullscreen) return;
  fullscreen = false;
  entry_scroll = 0;
}

void AppState::move_selection(std::ptrdiff_t delta) {
  const bool on_matches = focus == Focus::Matches;
  const std::size_t size = on_matches ? matches.size() : inflections.size();
  if (size == 0) return;
  std::size_t& selection = on_matches ? selected_match : selected_inflection;
  selection = clamp_selection(selection, delta, size);
  refresh_entry();
}

void AppState::enter() {
  if (focus == Focus::Inflections) {
    if (selected_inflection < inflections.size()) {
      query = inflections[selected_inflection].base_word;
      query_changed();
    }
    return;
  }
  put_aside();
}

void AppState::put_aside() {
  if (current_entry) {
    previous_word = std::move(current_word);
    previous_entry = std::move(current_entry);
    previous_expansions = std::move(expansions);
    current_word.reset();
    current_entry.reset();
    expansions.clear();
  }
  query.clear();
  matches.clear();
  clear_entry();
  selected_match = 0;
  no_matches = false;
  entry_scroll = 0;
  inflections.clear();
  selected_inflection = 0;
  focus = Focus::Matches;
}

void AppState::query_changed() {
  matches.clear();
  inflections.clear();
  if (!query.empty()) {
    matches = glosses.prefix_search(query, RESULT_LIMIT);
    InflectionRowCursor rows = inflection_rows(morph.prefix_search(query, RESULT_LIMIT));
    while (inflections.size() < RESULT_LIMIT) {
      auto row = inflection_rows_next(rows);
      if (!row) break;
      inflections.push_back(std::move(*row));
    }
  }
  selected_match = 0;
  selected_inflection = 0;
  focus = Focus::Matches;
  previous_word.reset();
  previous_entry.reset();
  previous_expansions.clear();
  no_matches = !query.empty() && matches.empty() && inflections.empty();
  refresh_entry();
}

void AppState::refresh_entry() {
  std::string word;
  if (focus == Focus::Inflections) {
    if (selected_inflection >= inflections.size()) {
      clear_entry();
      return;
    }
    word = inflections[selected_inflection].base_word;
  } else if (selected_match < matches.size()) {
    word = matches[selected_match].word;
  } else {
    const auto bases = morph.base_words(query);
    if (bases.empty()) {
      clear_entry();
      return;
    }
    const auto with_entry = std::ranges::find_if(
        bases, [this](std::string_view base) { return glosses.lookup(base).has_value(); });
    word = std::string(with_entry != bases.end() ? *with_entry : bases.front());
  }

  const bool changed = !current_word || *current_word != word;
  std::optional<Entry> entry = glosses.lookup(word);
  if (!entry) {
    clear_entry();
    current_word = std::move(word);
    if (changed) entry_scroll = 0;
    return;
  }
  if (!changed && current_entry) return;

  const Dictionary dict = dictionary();
  EntryPhrases phrases = entry_phrases(word, *entry, dict);

  current_word = std::move(word);
  current_entry = std::move(entry);
  expansions = std::move(phrases.expansions);
  links = std::move(phrases.links);
  if (changed) entry_scroll = 0;
}

void AppState::clear_entry() {
  current_word.reset();
  current_entry.reset();
  expansions.clear();
  links.clear();
}

void AppState::set_focus(Focus f) {
  if (f == Focus::Inflections && inflections.empty()) return;
  if (f == focus) return;
  focus = f;
  refresh_entry();
}

}  // namespace vortelo

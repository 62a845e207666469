/*
 * Drives the application state through sequences of user actions and compares the result with the
 * expected query, lists, shown entry, focus, scroll positions and open document. Each case builds
 * its own state, applies its steps in order and then checks just the fields it names, so a case
 * shows one rule without repeating the whole state. All states start from one small dictionary
 * whose words are chosen for their shared prefixes, self-referring forms and shared base words.
 * Some cases damage the record bytes first, to see how a word behaves when its entry cannot be
 * read.
 */
#include "model/app_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/fixture_dictionary.h"

namespace vortelo {
namespace {

using namespace vortelo::action;
using test::FixtureDescription;

// The word choice carries the tests. "talo" begins three headwords, "kodit" begins none but is a
// form of koti, and the meaning "see koti" gives talo something to link to and expand. Changing a
// word or a base list here can shift the rows and matches expected far below.
FixtureDescription small_dictionary() {
  FixtureDescription d;
  d.headwords = {
      {"iso", {{"adjective", {"big"}}}},
      {"koti", {{"noun", {"home"}}}},
      {"kuu", {{"noun", {"moon"}}}},
      {"kuusi", {{"numeral", {"six"}}, {"noun", {"spruce"}}}},
      {"talo", {{"noun", {"house", "see koti"}}}},
      {"taloton", {{"adjective", {"homeless"}}}},
      {"talous", {{"noun", {"economy"}}}},
  };
  d.forms = {
      {"kodit", {"koti"}},
      {"kotiin", {"koti"}},
      {"kuusi", {"kuusi"}},  // only itself: listed by the search, but no row
      {"kuusta", {"kuu", "kuusi"}},
      {"talossa", {"talo"}},
      {"talot", {"talo"}},
      {"rakennukset", {"talo"}},  // a form whose base word begins nothing like it
      {"isoa", {"iso", "koti"}},  // base words in id order: iso first
  };
  // 60 forms of two base words each: 120 rows before the cut at 100.
  for (int i = 0; i < 60; ++i) {
    // Starting at 100 keeps the numbers three digits wide, from muoto100 to muoto159, so the names
    // sort in numeric order.
    d.forms.push_back({"muoto" + std::to_string(100 + i), {"kuu", "kuusi"}});
  }
  return d;
}

// The fixture is loaded once; every case gets a state over copies of it.
const test::OwnedDictionary& fixture() {
  static const test::OwnedDictionary dict =
      test::load_fixture_or_abort(small_dictionary(), "state fixture");
  return dict;
}

AppState fresh_state(LayoutConfig layout = {}) {
  return AppState(fixture().glosses, fixture().morph, layout);
}

// One step of a case: an action, or a text typed character by character.
struct Typed {
  std::string_view text;
};
struct Step {
  // Left implicit on purpose of the case tables: a bare Move{1} in a list of steps becomes a Step
  // holding that single action.
  template <class A>
  Step(A a) : actions{Action(std::move(a))} {}  // NOLINT: steps are written bare
  // Being no template, this overload wins over the one above for a Typed, which is no action and
  // could not be stored as one.
  Step(Typed typed) {                           // NOLINT
    // Each byte becomes one character, so this suits ASCII text only; a letter such as ä has to be
    // given as InsertChar{U'ä'}. The cast keeps a negative char from turning into a huge code
    // point.
    for (char c : typed.text) actions.push_back(InsertChar{static_cast<unsigned char>(c)});
  }
  std::vector<Action> actions;
};

// Lets a case ask for "no word", which an unset field cannot do because that means "not checked".
// No headword of the dictionary is spelled this way.
constexpr const char* ABSENT = "-";

std::string word_or_absent(const std::optional<std::string>& word) {
  return word.value_or(ABSENT);
}

// What a case checks; fields left unset are not checked.
struct Want {
  std::optional<std::string> query = std::nullopt;
  std::optional<std::vector<std::string>> matches = std::nullopt;
  std::optional<std::vector<std::string>> rows = std::nullopt;  // "form>base"
  std::optional<std::size_t> row_count = std::nullopt;
  std::optional<std::string> word = std::nullopt;  // ABSENT for none
  std::optional<bool> entry = std::nullopt;
  std::optional<bool> expanded = std::nullopt;  // some expansion and link found
  // ABSENT here also demands that no previous entry and no previous expansions are left.
  std::optional<std::string> previous = std::nullopt;
  std::optional<bool> previous_expanded = std::nullopt;
  std::optional<Focus> focus = std::nullopt;
  std::optional<std::size_t> selected_match = std::nullopt;
  std::optional<std::size_t> selected_inflection = std::nullopt;
  std::optional<uint16_t> entry_scroll = std::nullopt;
  std::optional<bool> fullscreen = std::nullopt;
  std::optional<bool> no_matches = std::nullopt;
  std::optional<int> document = std::nullopt;  // -1 for a closed viewer
  std::optional<uint16_t> legal_scroll = std::nullopt;
};

struct Case {
  std::string_view name;
  // Applied in order to a single state; the fields in want are compared only after the last one.
  std::vector<Step> steps;
  Want want;
};

// Whether any of the per-meaning lists holds something.
template <class Lists>
bool any_found(const Lists& lists) {
  return std::ranges::any_of(lists, [](const auto& list) { return !list.empty(); });
}

// Uses EXPECT throughout, so one run reports every field that differs, and the trace adds the name
// of the case to each failure.
void check(const AppState& s, const Want& w, std::string_view name) {
  SCOPED_TRACE(std::string(name));
  if (w.query) {
    EXPECT_EQ(s.query, *w.query);
  }
  if (w.matches) {
    std::vector<std::string> words;
    for (const Match& m : s.matches) words.push_back(m.word);
    EXPECT_EQ(words, *w.matches);
  }
  if (w.rows) {
    std::vector<std::string> rows;
    for (const InflectionRow& r : s.inflections) rows.push_back(r.form + ">" + r.base_word);
    EXPECT_EQ(rows, *w.rows);
  }
  if (w.row_count) {
    EXPECT_EQ(s.inflections.size(), *w.row_count);
  }
  if (w.word) {
    EXPECT_EQ(word_or_absent(s.current_word), *w.word);
  }
  if (w.entry) {
    EXPECT_EQ(s.current_entry.has_value(), *w.entry);
  }
  if (w.expanded) {
    // True needs both an expansion and a link somewhere in the entry; false is met as soon as
    // either kind is missing.
    EXPECT_EQ(any_found(s.expansions) && any_found(s.links), *w.expanded);
  }
  if (w.previous) {
    EXPECT_EQ(word_or_absent(s.previous_word), *w.previous);
    // The word and the entry put aside belong together: one must not be present without the other.
    EXPECT_EQ(s.previous_entry.has_value(), *w.previous != ABSENT);
    if (*w.previous == ABSENT) {
      EXPECT_TRUE(s.previous_expansions.empty());
    }
  }
  if (w.previous_expanded) {
    EXPECT_EQ(any_found(s.previous_expansions), *w.previous_expanded);
  }
  if (w.focus) {
    EXPECT_EQ(s.focus, *w.focus);
  }
  if (w.selected_match) {
    EXPECT_EQ(s.selected_match, *w.selected_match);
  }
  if (w.selected_inflection) {
    EXPECT_EQ(s.selected_inflection, *w.selected_inflection);
  }
  if (w.entry_scroll) {
    EXPECT_EQ(s.entry_scroll, *w.entry_scroll);
  }
  if (w.fullscreen) {
    EXPECT_EQ(s.fullscreen, *w.fullscreen);
  }
  if (w.no_matches) {
    EXPECT_EQ(s.no_matches, *w.no_matches);
  }
  if (w.document) {
    // An index is never negative, so -1 can stand for a closed viewer, and a case can tell
    // "closed" from "not checked".
    EXPECT_EQ(s.legal_document ? static_cast<int>(*s.legal_document) : -1, *w.document);
  }
  if (w.legal_scroll) {
    EXPECT_EQ(s.legal_scroll, *w.legal_scroll);
  }
}

// Runs each case on a state from `make`; every action must raise the
// revision by one.
template <class Make>
void run_cases_on(Make make, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // A new state for every case, so damage or selections from one cannot reach the next.
    AppState state = make();
    std::size_t applied = 0;
    for (const Step& step : c.steps) {
      for (const Action& a : step.actions) {
        state.apply(a);
        ++applied;
      }
    }
    // Typed{"talo"} counts as four actions. Actions that are ignored or change nothing count too,
    // such as Close with no document open.
    EXPECT_EQ(state.revision, applied) << c.name;
    check(state, c.want, c.name);
  }
}

void run_cases(std::initializer_list<Case> cases) {
  run_cases_on([] { return fresh_state(); }, cases);
}

const std::vector<std::string> TALO_MATCHES{"talo", "taloton", "talous"};
// Rows are sorted by form. Forms match by prefix just as headwords do, so typing "talo" lists both
// of these.
const std::vector<std::string> TALO_ROWS{"talossa>talo", "talot>talo"};

TEST(AppState, StartsEmptyWithTheGivenLayout) {
  const AppState state = fresh_state(LayoutConfig{25, 70});
  EXPECT_EQ(state.layout_config, (LayoutConfig{25, 70}));
  check(state,
        {.query = "",
         .matches = {{}},
         .rows = {{}},
         .word = ABSENT,
         .entry = false,
         .previous = ABSENT,
         .focus = Focus::Matches,
         .entry_scroll = 0,
         .fullscreen = false,
         .no_matches = false,
         .document = -1},
        "initial");
  // Building the state is not an action, so counting starts at zero.
  EXPECT_EQ(state.revision, 0u);
}

// Covers what a query shows. The first match comes first; without matches, the base word of a form
// equal to the query is used. So "kodit" shows koti, but "kuust" shows nothing, although its rows
// are listed, because it is only the beginning of a form. The no-match flag needs a query that is
// not empty and finds neither matches nor rows, which is why erasing the "x" clears it.
TEST(AppState, QueryChangesSearchAndShowTheEntry) {
  run_cases({
      {"a headword query lists it first and shows its entry",
       {Typed{"talo"}},
       {.matches = TALO_MATCHES,
        .rows = TALO_ROWS,
        .word = "talo",
        .entry = true,
        .expanded = true,
        .focus = Focus::Matches,
        .no_matches = false}},
      {"the search takes the query as typed",
       {Typed{"Talo"}},
       {.matches = {{}}, .rows = {{}}, .word = ABSENT, .no_matches = true}},
      {"a form that begins no headword shows its base word's entry",
       {Typed{"kodit"}},
       {.matches = {{}},
        .rows = {{"kodit>koti"}},
        .word = "koti",
        .entry = true,
        .focus = Focus::Matches,
        .no_matches = false}},
      {"a form whose only base word is itself gives no row",
       {Typed{"kuusi"}},
       {.matches = {{"kuusi"}}, .rows = {{}}, .word = "kuusi"}},
      {"rows listed but neither a match nor a form of the query: no entry",
       {Typed{"kuust"}},
       {.matches = {{}},
        .rows = {{"kuusta>kuu", "kuusta>kuusi"}},
        .word = ABSENT,
        .entry = false,
        .no_matches = false}},
      {"a query that begins nothing",
       {Typed{"xyz"}},
       {.matches = {{}}, .rows = {{}}, .word = ABSENT, .entry = false, .no_matches = true}},
      {"the rows are cut at 100", {Typed{"muoto"}}, {.matches = {{}}, .row_count = 100}},
      {"backspace removes one character, multi-byte ones whole",
       {Typed{"kodit"}, InsertChar{U'ä'}, Backspace{}},
       {.query = "kodit", .word = "koti"}},
      {"backspace on the empty query still reruns the searches",
       {Typed{"x"}, Backspace{}, Backspace{}},
       {.query = "", .matches = {{}}, .rows = {{}}, .word = ABSENT, .no_matches = false}},
      {"a link click replaces the query",
       {Typed{"talo"}, SetQuery{"kuu"}},
       {.query = "kuu", .matches = {{"kuu", "kuusi"}}, .word = "kuu"}},
  });
}

// Two rules run through these cases. The scroll belongs to the shown word, not to the query: going
// from "tal" to "talo" keeps talo first and keeps scroll 4, while moving to taloton resets it. And
// the focused list decides the shown word: in "ku" the second row shows kuusi, and tabbing back
// shows kuu again while the row selection stays at 1.
TEST(AppState, SelectionsFocusAndTheShownEntry) {
  // A clicked index is stored as given, and moves bring it back into the list. After
  // SelectMatch{9}, Move{-1} must land on 2, the last of three matches, not on 1 as it would if 9
  // had first been held to 2. SelectInflection{7} likewise points at no row, since "kod" lists
  // only kodit, so no word is shown and Enter has nothing to use.
  run_cases({
      {"move selects the next match",
       {Typed{"talo"}, Move{1}},
       {.word = "taloton", .entry = true, .selected_match = 1}},
      {"move past the last row stays on it, keeping entry and scroll",
       {Typed{"talo"}, Move{5}, Scroll{2}, Move{1}},
       {.word = "talous", .entry = true, .selected_match = 2, .entry_scroll = 2}},
      {"move above the first row stays on it, keeping the scroll",
       {Typed{"talo"}, Scroll{3}, Move{-1}},
       {.word = "talo", .selected_match = 0, .entry_scroll = 3}},
      {"a selection past the list moves back onto its last row",
       {Typed{"talo"}, SelectMatch{9}, Move{-1}},
       {.word = "talous", .selected_match = 2}},
      {"a new shown word scrolls to the top",
       {Typed{"talo"}, Scroll{3}, Move{1}},
       {.word = "taloton", .entry_scroll = 0}},
      {"typing on while the first match stays keeps the entry and scroll",
       {Typed{"tal"}, Scroll{4}, InsertChar{'o'}},
       {.query = "talo", .word = "talo", .expanded = true, .entry_scroll = 4}},
      {"move on an empty focused list does nothing",
       {Typed{"kuust"}, Move{1}},
       {.word = ABSENT, .selected_match = 0, .selected_inflection = 0}},
      {"tab without rows keeps the focus on the matches",
       {Typed{"talous"}, Tab{}},
       {.word = "talous", .focus = Focus::Matches}},
      {"tab to the rows shows the selected row's base word",
       {Typed{"kod"}, Tab{}},
       {.word = "koti", .entry = true, .focus = Focus::Inflections}},
      {"move in the rows",
       {Typed{"kuust"}, Tab{}, Move{1}},
       {.word = "kuusi", .focus = Focus::Inflections, .selected_inflection = 1}},
      {"tab back to the matches shows the selected match",
       {Typed{"ku"}, Tab{}, Move{1}, Tab{}},
       {.word = "kuu", .focus = Focus::Matches, .selected_inflection = 1}},
      {"focus on the rows is refused while there are none",
       {Typed{"talous"}, SetFocus{Focus::Inflections}},
       {.word = "talous", .focus = Focus::Matches}},
      {"select a row by click",
       {Typed{"kuust"}, SelectInflection{1}},
       {.word = "kuusi", .focus = Focus::Inflections, .selected_inflection = 1}},
      {"select a match by click takes the focus back",
       {Typed{"ku"}, Tab{}, SelectMatch{1}},
       {.word = "kuusi", .focus = Focus::Matches, .selected_match = 1}},
      {"a query change resets selections and focus",
       {Typed{"ku"}, Tab{}, Move{1}, InsertChar{'u'}},
       {.word = "kuu", .focus = Focus::Matches, .selected_match = 0, .selected_inflection = 0}},
      {"enter on a row makes its base word the query",
       {Typed{"kod"}, Tab{}, Enter{}},
       {.query = "koti", .matches = {{"koti"}}, .word = "koti", .focus = Focus::Matches}},
      {"enter on the rows with no row does nothing",
       {Typed{"kod"}, Tab{}, SelectInflection{7}, Enter{}},
       {.query = "kod", .word = ABSENT, .focus = Focus::Inflections}},
  });
}

TEST(AppState, UnreadableRecordsCountAsNoEntry) {
  // Cutting the record area at "talo" leaves it and the later headwords
  // (taloton, talous) without a readable record.
  const auto cut_at_talo = [] {
    AppState state = fresh_state();
    // The search index is untouched, so the words are still found and listed; only reading their
    // entries fails. The offset comes from the index itself, so the cut follows the dictionary if
    // its words change.
    state.glosses.records.resize(state.glosses.prefix_search("talo", 1).at(0).offset);
    return state;
  };
  // Here the shown word and its entry part ways: a word can be named while no entry is present.
  // The scroll follows the word, so Move{0} keeps scroll 3 even with nothing readable, and Move{1}
  // to taloton resets it. Enter, however, needs an entry before it puts anything aside.
  run_cases_on(cut_at_talo, {
                                {"a match without an entry is named, nothing is shown",
                                 {Typed{"talous"}},
                                 {.matches = {{"talous"}},
                                  .word = "talous",
                                  .entry = false,
                                  .expanded = false,
                                  .no_matches = false}},
                                {"a form whose base words have no entry names the first",
                                 {Typed{"rakennukset"}},
                                 {.matches = {{}}, .word = "talo", .entry = false}},
                                {"the same word without an entry keeps the scroll",
                                 {Typed{"talo"}, Scroll{3}, Move{0}},
                                 {.word = "talo", .entry_scroll = 3}},
                                {"another word without an entry scrolls to the top",
                                 {Typed{"talo"}, Scroll{3}, Move{1}},
                                 {.word = "taloton", .entry = false, .entry_scroll = 0}},
                                {"enter with no entry shown puts nothing aside",
                                 {Typed{"talo"}, Enter{}},
                                 {.query = "", .word = ABSENT, .previous = ABSENT}},
                                {"entries before the cut still show",
                                 {Typed{"koti"}},
                                 {.word = "koti", .entry = true, .expanded = false}},
                            });

  // An out-of-range part of speech makes the first headword's record unreadable.
  const auto broken_iso = [] {
    AppState state = fresh_state();
    // Byte 0 of a record is its sense count and byte 1 the first sense's part of speech index,
    // hence the offset plus one. The other records keep their bytes and stay readable.
    state.glosses.records.at(state.glosses.prefix_search("iso", 1).at(0).offset + 1) = 0xFF;
    return state;
  };
  // The form isoa lists iso before koti. Since iso cannot be read, koti has to be shown; the first
  // base word is named only when none of them has an entry.
  run_cases_on(broken_iso, {
                               {"a form's first base word with an entry is shown, not the first",
                                {Typed{"isoa"}},
                                {.matches = {{}}, .word = "koti", .entry = true}},
                           });
}

TEST(AppState, EnterPutsTheEntryAside) {
  // Shared by two cases below. Everything returns to its starting value except the entry put
  // aside, which takes its expansions with it. The second Enter finds an empty query and no entry,
  // and must not overwrite or drop what is already kept.
  const Want aside{.query = "",
                   .matches = {{}},
                   .rows = {{}},
                   .word = ABSENT,
                   .entry = false,
                   .expanded = false,
                   .previous = "talo",
                   .previous_expanded = true,
                   .focus = Focus::Matches,
                   .selected_match = 0,
                   .selected_inflection = 0,
                   .entry_scroll = 0,
                   .no_matches = false};
  // Any change to the query drops the entry put aside, even a Backspace that has nothing to
  // remove. In the first case the selection goes to taloton and back, so the entry kept must be
  // the one shown when Enter arrives.
  run_cases({
      {"enter with an entry shown empties query and lists and keeps it aside",
       {Typed{"talo"}, Move{1}, Move{-1}, Scroll{2}, Enter{}},
       aside},
      {"a second enter leaves it aside", {Typed{"talo"}, Enter{}, Enter{}}, aside},
      {"typing forgets it",
       {Typed{"talo"}, Enter{}, InsertChar{'k'}},
       {.query = "k", .previous = ABSENT}},
      {"backspace on the emptied query forgets it",
       {Typed{"talo"}, Enter{}, Backspace{}},
       {.query = "", .word = ABSENT, .previous = ABSENT}},
      {"a link click forgets it",
       {Typed{"talo"}, Enter{}, SetQuery{"koti"}},
       {.word = "koti", .previous = ABSENT}},
      {"enter without an entry clears the red box and sets nothing aside",
       {Typed{"xyz"}, Enter{}},
       {.query = "", .previous = ABSENT, .no_matches = false}},
  });
}

// In fullscreen, Move scrolls the entry and leaves the selection alone, so two moves give scroll 2
// with talo still selected. Typing "o" after "tal" keeps the shown word, which outside fullscreen
// would keep scroll 4; here it ends at 0, because leaving fullscreen resets the scroll. SetQuery
// does not leave fullscreen, so there the scroll changes only with the word.
TEST(AppState, Fullscreen) {
  run_cases({
      {"toggling scrolls to the top",
       {Typed{"talo"}, Scroll{3}, ToggleFullscreen{}},
       {.entry_scroll = 0, .fullscreen = true}},
      {"move scrolls the entry, not the list",
       {Typed{"talo"}, ToggleFullscreen{}, Move{1}, Move{1}},
       {.word = "talo", .selected_match = 0, .entry_scroll = 2, .fullscreen = true}},
      {"enter only leaves fullscreen",
       {Typed{"talo"}, ToggleFullscreen{}, Scroll{4}, Enter{}},
       {.query = "talo",
        .matches = TALO_MATCHES,
        .word = "talo",
        .previous = ABSENT,
        .entry_scroll = 0,
        .fullscreen = false}},
      {"typing leaves fullscreen first",
       {Typed{"tal"}, ToggleFullscreen{}, Scroll{4}, InsertChar{'o'}},
       {.query = "talo", .word = "talo", .entry_scroll = 0, .fullscreen = false}},
      {"backspace leaves fullscreen",
       {Typed{"talot"}, ToggleFullscreen{}, Backspace{}},
       {.query = "talo", .fullscreen = false}},
      {"a link click stays in fullscreen and scrolls a new word to the top",
       {Typed{"talo"}, ToggleFullscreen{}, Scroll{4}, SetQuery{"koti"}},
       {.word = "koti", .entry_scroll = 0, .fullscreen = true}},
      {"a link to the shown word keeps the scroll",
       {Typed{"talo"}, ToggleFullscreen{}, Scroll{4}, SetQuery{"talo"}},
       {.word = "talo", .entry_scroll = 4, .fullscreen = true}},
      {"toggling twice returns",
       {Typed{"talo"}, ToggleFullscreen{}, ToggleFullscreen{}},
       {.fullscreen = false}},
  });
}

// Scroll positions are 16 bits wide and must stop at 0 and 65535 rather than wrap: 70000 becomes
// 65535, and scrolling back by 65534 leaves 1. PTRDIFF_MIN has no positive counterpart in its
// type, so code that negates a delta to get its size would overflow on it. The entry scroll also
// moves while no entry is shown, as the first cases do.
TEST(AppState, ScrollsAndMovesSaturate) {
  constexpr std::ptrdiff_t MIN = PTRDIFF_MIN;
  constexpr std::ptrdiff_t MAX = PTRDIFF_MAX;
  run_cases({
      {"below zero", {Scroll{-1}}, {.entry_scroll = 0}},
      {"up to the top", {Scroll{70000}, Scroll{1}}, {.entry_scroll = 65535}},
      {"back from the top", {Scroll{70000}, Scroll{-65534}}, {.entry_scroll = 1}},
      {"the widest deltas", {Scroll{MAX}, Scroll{MIN}}, {.entry_scroll = 0}},
      {"the widest moves", {Typed{"talo"}, Move{MAX}}, {.selected_match = 2}},
      {"the widest moves back", {Typed{"talo"}, Move{MAX}, Move{MIN}}, {.selected_match = 0}},
  });
}

// While a document is open, Move and Scroll act on its own scroll, 3 + 2 - 1 = 4, and the entry's
// scroll stays at 0. Closing leaves that scroll as it is; opening is what sets both the document
// and its scroll to 0, so the reset must not be dropped from there. The ignored actions still
// raise the revision.
TEST(AppState, DocumentsViewer) {
  run_cases({
      {"opens the licence at the top", {OpenLegal{}}, {.document = 0, .legal_scroll = 0}},
      {"move and scroll scroll the document",
       {OpenLegal{}, Move{3}, Scroll{2}, Scroll{-1}},
       {.entry_scroll = 0, .document = 0, .legal_scroll = 4}},
      {"scrolling saturates", {OpenLegal{}, Scroll{-1}}, {.legal_scroll = 0}},
      {"tab moves on at the top",
       {OpenLegal{}, Move{3}, Tab{}},
       {.document = 1, .legal_scroll = 0}},
      {"tab four times returns", {OpenLegal{}, Tab{}, Tab{}, Tab{}, Tab{}}, {.document = 0}},
      {"everything else is ignored",
       {Typed{"talo"}, OpenLegal{}, Typed{"x"}, Backspace{}, Enter{}, SetQuery{"koti"},
        SelectMatch{1}, SetFocus{Focus::Inflections}, ToggleFullscreen{}},
       {.query = "talo",
        .word = "talo",
        .focus = Focus::Matches,
        .selected_match = 0,
        .fullscreen = false,
        .document = 0}},
      {"open legal closes it like close", {OpenLegal{}, OpenLegal{}}, {.document = -1}},
      {"close leaves the scroll",
       {OpenLegal{}, Scroll{3}, Close{}},
       {.document = -1, .legal_scroll = 3}},
      {"reopening starts over",
       {OpenLegal{}, Tab{}, Tab{}, Scroll{4}, Close{}, OpenLegal{}},
       {.document = 0, .legal_scroll = 0}},
      {"closing returns to the fullscreen entry",
       {Typed{"talo"}, ToggleFullscreen{}, OpenLegal{}, Close{}},
       {.word = "talo", .fullscreen = true, .document = -1}},
      {"close without a document does nothing", {Close{}}, {.query = "", .document = -1}},
  });
}

TEST(NextDocument, CyclesThroughTheFour) {
  EXPECT_EQ(next_document(0), 1u);
  EXPECT_EQ(next_document(1), 2u);
  EXPECT_EQ(next_document(2), 3u);
  // The last index wraps to the first, which is what makes four tabs return to the licence.
  EXPECT_EQ(next_document(3), 0u);
}

}  // namespace
}  // namespace vortelo

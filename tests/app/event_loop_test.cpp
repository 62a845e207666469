#include "app/event_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "tests/support/fixture_dictionary.h"
#include "tui/buffer.h"
#include "tui/frame.h"
#include "view/screen.h"

namespace vortelo {
namespace {

using term::KeyCode;
using term::KeyEvent;
using term::MouseButton;
using term::MouseEvent;
using term::MouseKind;

test::FixtureDescription dictionary() {
  return {
      .headwords = {{"kala", {{"noun", {"fish"}}}},
                    {"kissa", {{"noun", {"cat", "not a koira"}}}},
                    {"koira", {{"noun", {"dog"}}}}},
      .forms = {{"kalat", {"kala"}}},
      .pos_names = {"noun"},
  };
}

// The program's state over the fixture dictionary after a drawn 100 x 40
// frame, as the loop holds them; saved layouts are recorded.
class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dict = test::load_fixture_dictionary(dictionary());
    ASSERT_TRUE(dict) << dict.error().report();
    files_ = std::move(dict->files);
    state_.emplace(std::move(dict->glosses), std::move(dict->morph), LayoutConfig{});
    draw();
  }

  void draw() {
    tui::Buffer buffer(tui::Rect{0, 0, 100, 40});
    tui::Frame frame(buffer);
    draw_screen(frame, *state_, view_);
  }

  Outcome handle(const term::Event& event) {
    return handle_event(event, *state_, view_,
                        [this](const LayoutConfig& config) { saved_.push_back(config); });
  }

  static MouseEvent mouse(MouseKind kind, uint16_t column, uint16_t row,
                          MouseButton button = MouseButton::Left) {
    return MouseEvent{kind, button, column, row, {}};
  }

  AppState& state() { return *state_; }

  DataFiles files_;  // borrowed by the loaded dictionary
  std::optional<AppState> state_;
  ViewCache view_;
  std::vector<LayoutConfig> saved_;
};

TEST_F(EventLoopTest, KeyPressesApplyTheirActionAndDraw) {
  EXPECT_EQ(handle(KeyEvent::character(U'k')), Outcome::Draw);
  EXPECT_EQ(state().query, "k");
  EXPECT_EQ(state().matches.size(), 3u);
  EXPECT_EQ(handle(KeyEvent::named(KeyCode::Down)), Outcome::Draw);
  EXPECT_EQ(state().selected_match, 1u);
  EXPECT_EQ(state().revision, 2u);
}

TEST_F(EventLoopTest, KeysWithoutAnActionChangeAndDrawNothing) {
  KeyEvent repeat = KeyEvent::character(U'k');
  repeat.kind = term::KeyKind::Repeat;
  KeyEvent release = KeyEvent::character(U'k');
  release.kind = term::KeyKind::Release;
  const term::Event events[] = {
      repeat,
      release,
      KeyEvent::character(U'x', {.ctrl = true}),
      KeyEvent::named(KeyCode::Left, {.ctrl = true}),
      KeyEvent::named(KeyCode::BackTab, {.shift = true}),
      term::FocusGained{},
      term::FocusLost{},
      term::PasteEvent{"kala"},
      mouse(MouseKind::Moved, 10, 10),
      mouse(MouseKind::Down, 1, 4, MouseButton::Right),
      mouse(MouseKind::Down, 1, 4, MouseButton::Middle),
      mouse(MouseKind::Up, 1, 4, MouseButton::Right),
      mouse(MouseKind::ScrollLeft, 50, 10),
      mouse(MouseKind::ScrollRight, 50, 10),
  };
  for (const term::Event& event : events) {
    EXPECT_EQ(handle(event), Outcome::Idle) << term::describe(event);
  }
  EXPECT_EQ(state().revision, 0u);
  EXPECT_EQ(state().query, "");
}

TEST_F(EventLoopTest, EscAndCtrlCQuitUnlessADocumentIsShown) {
  for (const KeyEvent& close :
       {KeyEvent::named(KeyCode::Esc), KeyEvent::character(U'c', {.ctrl = true})}) {
    EXPECT_EQ(handle(KeyEvent::character(U'l', {.ctrl = true})), Outcome::Draw);
    ASSERT_EQ(state().legal_document, 0u);
    EXPECT_EQ(handle(close), Outcome::Draw);
    EXPECT_EQ(state().legal_document, std::nullopt);
    const uint64_t revision = state().revision;
    EXPECT_EQ(handle(close), Outcome::Quit);
    EXPECT_EQ(state().revision, revision);  // quitting applies nothing
  }
}

TEST_F(EventLoopTest, ResizeAndWheelDraw) {
  EXPECT_EQ(handle(term::ResizeEvent{80, 24}), Outcome::Draw);
  // After a stop the screen is unknown: all of it is drawn afresh.
  EXPECT_EQ(handle(term::ContinuedEvent{}), Outcome::Redraw);
  EXPECT_EQ(handle(mouse(MouseKind::ScrollDown, 0, 0)), Outcome::Draw);
  EXPECT_EQ(state().entry_scroll, 1);
  EXPECT_EQ(handle(mouse(MouseKind::ScrollUp, 0, 0)), Outcome::Draw);
  EXPECT_EQ(handle(mouse(MouseKind::ScrollUp, 0, 0)), Outcome::Draw);
  EXPECT_EQ(state().entry_scroll, 0);
}

TEST_F(EventLoopTest, LeftPressesAreHitTestedAndAlwaysDraw) {
  handle(KeyEvent::character(U'k'));
  draw();
  EXPECT_EQ(handle(mouse(MouseKind::Down, 1, 5)), Outcome::Draw);
  EXPECT_EQ(state().selected_match, 1u);
  EXPECT_EQ(state().current_word, "kissa");
  EXPECT_EQ(handle(mouse(MouseKind::Up, 1, 5)), Outcome::Idle);

  const uint64_t revision = state().revision;
  EXPECT_EQ(handle(mouse(MouseKind::Down, 5, 1)), Outcome::Draw);  // the search box
  EXPECT_EQ(state().revision, revision);
  EXPECT_EQ(handle(mouse(MouseKind::Drag, 30, 1)), Outcome::Idle);
  EXPECT_TRUE(saved_.empty());
}

TEST_F(EventLoopTest, DividerDragDrawsOnlyWhileMovingAndSavesOnRelease) {
  EXPECT_EQ(handle(mouse(MouseKind::Down, 40, 10)), Outcome::Idle);
  EXPECT_EQ(view_.dragging, Divider::Column);
  EXPECT_EQ(handle(mouse(MouseKind::Drag, 60, 10)), Outcome::Draw);
  EXPECT_EQ(handle(mouse(MouseKind::Drag, 29, 12)), Outcome::Draw);
  EXPECT_EQ(handle(mouse(MouseKind::Up, 29, 12)), Outcome::Idle);
  EXPECT_EQ(view_.dragging, std::nullopt);
  ASSERT_EQ(saved_.size(), 1u);
  EXPECT_EQ(saved_[0], (LayoutConfig{30, 60}));
  EXPECT_EQ(state().revision, 0u);

  // A press and release without motion saves too; a release alone does not.
  draw();
  EXPECT_EQ(handle(mouse(MouseKind::Down, 10, 24)), Outcome::Idle);
  EXPECT_EQ(handle(mouse(MouseKind::Up, 10, 24)), Outcome::Idle);
  EXPECT_EQ(handle(mouse(MouseKind::Up, 10, 24)), Outcome::Idle);
  ASSERT_EQ(saved_.size(), 2u);
  EXPECT_EQ(saved_[1], (LayoutConfig{30, 60}));
}

TEST_F(EventLoopTest, FullscreenLetsTheDividerGoSoTheReleaseSavesNothing) {
  EXPECT_EQ(handle(mouse(MouseKind::Down, 40, 10)), Outcome::Idle);
  state().apply(action::ToggleFullscreen{});
  EXPECT_EQ(handle(mouse(MouseKind::Drag, 60, 10)), Outcome::Idle);
  EXPECT_EQ(handle(mouse(MouseKind::Up, 60, 10)), Outcome::Idle);
  EXPECT_TRUE(saved_.empty());
  EXPECT_EQ(state().layout_config, LayoutConfig{});
}

}  // namespace
}  // namespace vortelo

#include "term/terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "term/output.h"
#include "tui/block.h"

namespace vortelo::term {
namespace {

// A screen that records what is written to it; its size and the outcome of
// writes can be changed between draws.
struct FakeScreen {
  std::string written;
  Size size{6, 2};
  bool fail_writes = false;
  bool fail_size = false;

  TerminalOutput output() {
    return TerminalOutput{[this](std::string_view bytes) -> Result<void> {
                            if (fail_writes) return fail("writing to standard output: Broken pipe");
                            written += bytes;
                            return {};
                          },
                          [] { return Result<void>{}; },
                          [this]() -> Result<Size> {
                            if (fail_size) return fail("could not get the terminal size");
                            return size;
                          }};
  }
  std::string take() { return std::exchange(written, {}); }
};

Terminal make(FakeScreen& screen, bool colors = true) {
  auto t = Terminal::create(screen.output(), colors);
  EXPECT_TRUE(t.has_value());
  return std::move(*t);
}

Terminal::DrawCallback text_at(std::uint16_t x, std::uint16_t y, std::string text,
                               tui::Style style = {}) {
  return [=](tui::Frame& f) { f.buffer().set_string(x, y, text, style); };
}

TEST(Terminal, FirstDrawClearsThenOnlyChangesAreSent) {
  FakeScreen screen;
  Terminal t = make(screen);
  ASSERT_TRUE(t.draw(text_at(1, 0, "abc")));
  EXPECT_EQ(screen.take(), "\x1b[2J\x1b[1;2Habc\x1b[?25l");
  ASSERT_TRUE(t.draw(text_at(1, 0, "abc")));
  EXPECT_EQ(screen.take(), "\x1b[?25l");
  ASSERT_TRUE(t.draw(text_at(1, 0, "aXc", tui::Style{.fg = tui::Color::Red})));
  EXPECT_EQ(screen.take(), "\x1b[1;2H\x1b[31maXc\x1b[0m\x1b[?25l");
  // Cells left undrawn go back to blank.
  ASSERT_TRUE(t.draw([](tui::Frame&) {}));
  EXPECT_EQ(screen.take(), "\x1b[1;2H   \x1b[?25l");
  EXPECT_EQ(tui::row_text(t.last_frame(), 0), "      ");
}

TEST(Terminal, ASizeChangeClearsAndRedrawsEverything) {
  FakeScreen screen;
  Terminal t = make(screen);
  tui::Rect seen;
  const auto draw = [&](tui::Frame& f) {
    seen = f.area();
    tui::render(tui::Block{}, f.area(), f.buffer());
  };
  ASSERT_TRUE(t.draw(draw));
  screen.take();
  screen.size = Size{3, 2};
  ASSERT_TRUE(t.draw(draw));
  EXPECT_EQ(seen, (tui::Rect{0, 0, 3, 2}));
  EXPECT_EQ(screen.take(), "\x1b[2J\x1b[1;1H┌─┐\x1b[2;1H└─┘\x1b[?25l");
}

TEST(Terminal, AForgottenScreenIsClearedAndDrawnWhole) {
  FakeScreen screen;
  Terminal t = make(screen);
  ASSERT_TRUE(t.draw(text_at(1, 0, "abc")));
  screen.take();
  t.forget_screen();
  ASSERT_TRUE(t.draw(text_at(1, 0, "abc")));
  EXPECT_EQ(screen.take(), "\x1b[2J\x1b[1;2Habc\x1b[?25l");
  ASSERT_TRUE(t.draw(text_at(1, 0, "abc")));
  EXPECT_EQ(screen.take(), "\x1b[?25l");
}

TEST(Terminal, NoColourMeansAttributesOnly) {
  FakeScreen screen;
  Terminal t = make(screen, false);
  ASSERT_TRUE(t.draw(
      text_at(0, 0, "a", tui::Style{.fg = tui::Color::Cyan, .add_modifier = tui::Modifier::Bold})));
  EXPECT_EQ(screen.take(), "\x1b[2J\x1b[1;1H\x1b[1ma\x1b[0m\x1b[?25l");
}

TEST(Terminal, AFrameWithACursorPositionShowsTheCursorThere) {
  FakeScreen screen;
  Terminal t = make(screen);
  ASSERT_TRUE(t.draw([](tui::Frame& f) { f.set_cursor_position({2, 1}); }));
  EXPECT_EQ(screen.take(), "\x1b[2J\x1b[?25h\x1b[2;3H");
  EXPECT_FALSE(t.cursor_hidden());
}

TEST(Terminal, FailuresOfSizeAndWritesAreReturned) {
  FakeScreen screen;
  screen.fail_size = true;
  auto refused = Terminal::create(screen.output(), true);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(), "could not get the terminal size");

  screen.fail_size = false;
  Terminal t = make(screen);
  screen.fail_size = true;
  EXPECT_FALSE(t.draw(text_at(0, 0, "a")));
  screen.fail_size = false;
  screen.fail_writes = true;
  const Result<void> r = t.draw(text_at(0, 0, "a"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "writing to standard output: Broken pipe");
}

TEST(Terminal, ReleaseShowsAHiddenCursorOnce) {
  FakeScreen screen;
  {
    Terminal t = make(screen);
    ASSERT_TRUE(t.draw(text_at(0, 0, "a")));
    screen.take();
  }
  EXPECT_EQ(screen.take(), "\x1b[?25h");
  {
    Terminal t = make(screen);
    ASSERT_TRUE(t.draw(text_at(0, 0, "a")));
    ASSERT_TRUE(t.show_cursor());
    screen.take();
  }
  EXPECT_EQ(screen.take(), "");  // already shown: nothing more
}

TEST(Terminal, ReleaseReportsAFailureToShowTheCursor) {
  FakeScreen screen;
  ::testing::internal::CaptureStderr();
  {
    Terminal t = make(screen);
    ASSERT_TRUE(t.draw(text_at(0, 0, "a")));
    screen.fail_writes = true;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Failed to show the cursor: writing to standard output: Broken pipe\n");
}

TEST(Output, NoColorCountsOnlyWhenNotEmpty) {
  ::unsetenv("NO_COLOR");
  EXPECT_TRUE(colors_enabled());
  ::setenv("NO_COLOR", "", 1);
  EXPECT_TRUE(colors_enabled());
  ::setenv("NO_COLOR", "1", 1);
  EXPECT_FALSE(colors_enabled());
  ::unsetenv("NO_COLOR");
}

}  // namespace
}  // namespace vortelo::term

#include "app/key_action.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vortelo {
namespace {

using term::KeyCode;
using term::KeyEvent;
using term::KeyModifiers;

constexpr KeyModifiers CTRL{.ctrl = true};
constexpr KeyModifiers SHIFT{.shift = true};
constexpr KeyModifiers ALT{.alt = true};

struct Case {
  std::string name;
  KeyEvent key;
  std::optional<Action> expected;
};

TEST(KeyAction, MapsPressesByTheKeyTable) {
  const Case cases[] = {
      {"letter", KeyEvent::character(U'a'), action::InsertChar{U'a'}},
      {"non-ASCII letter", KeyEvent::character(U'ä'), action::InsertChar{U'ä'}},
      {"shift is not looked at", KeyEvent::character(U'X', SHIFT), action::InsertChar{U'X'}},
      {"alt is not looked at", KeyEvent::character(U'x', ALT), action::InsertChar{U'x'}},
      {"ctrl+c", KeyEvent::character(U'c', CTRL), action::Close{}},
      {"ctrl+f", KeyEvent::character(U'f', CTRL), action::ToggleFullscreen{}},
      {"ctrl+l", KeyEvent::character(U'l', CTRL), action::OpenLegal{}},
      {"ctrl+C upper case", KeyEvent::character(U'C', CTRL), std::nullopt},
      {"ctrl+F upper case", KeyEvent::character(U'F', CTRL), std::nullopt},
      {"ctrl+L upper case", KeyEvent::character(U'L', CTRL), std::nullopt},
      {"ctrl+x", KeyEvent::character(U'x', CTRL), std::nullopt},
      {"backspace", KeyEvent::named(KeyCode::Backspace), action::Backspace{}},
      {"enter", KeyEvent::named(KeyCode::Enter), action::Enter{}},
      {"tab", KeyEvent::named(KeyCode::Tab), action::Tab{}},
      {"back-tab", KeyEvent::named(KeyCode::BackTab, SHIFT), std::nullopt},
      {"esc", KeyEvent::named(KeyCode::Esc), action::Close{}},
      {"up", KeyEvent::named(KeyCode::Up), action::Move{-1}},
      {"down", KeyEvent::named(KeyCode::Down), action::Move{+1}},
      {"shift+up moves", KeyEvent::named(KeyCode::Up, SHIFT), action::Move{-1}},
      {"ctrl+up", KeyEvent::named(KeyCode::Up, CTRL), action::Scroll{-1}},
      {"ctrl+down", KeyEvent::named(KeyCode::Down, CTRL), action::Scroll{+1}},
      {"ctrl+left", KeyEvent::named(KeyCode::Left, CTRL), std::nullopt},
      {"right", KeyEvent::named(KeyCode::Right), std::nullopt},
      {"page down", KeyEvent::named(KeyCode::PageDown), std::nullopt},
      {"delete", KeyEvent::named(KeyCode::Delete), std::nullopt},
      {"F1", KeyEvent::named(KeyCode::F1), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_action(c.key), c.expected) << c.name;
  }
}

TEST(KeyAction, RepeatsAndReleasesGiveNothing) {
  for (auto kind : {term::KeyKind::Repeat, term::KeyKind::Release}) {
    KeyEvent letter = KeyEvent::character(U'a');
    letter.kind = kind;
    KeyEvent esc = KeyEvent::named(KeyCode::Esc);
    esc.kind = kind;
    EXPECT_EQ(key_action(letter), std::nullopt);
    EXPECT_EQ(key_action(esc), std::nullopt);
  }
}

}  // namespace
}  // namespace vortelo

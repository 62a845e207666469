#include "app/key_action.h"

namespace vortelo {

namespace {

// Ctrl with a character: only these three lower-case letters mean anything,
// so Ctrl with an upper-case letter does nothing.
std::optional<Action> ctrl_char_action(char32_t ch) {
  switch (ch) {
    case U'c':
      return action::Close{};
    case U'f':
      return action::ToggleFullscreen{};
    case U'l':
      return action::OpenLegal{};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Action> key_action(const term::KeyEvent& key) {
  if (key.kind != term::KeyKind::Press) return std::nullopt;
  const bool ctrl = key.modifiers.ctrl;
  switch (key.code) {
    case term::KeyCode::Char:
      if (ctrl) return ctrl_char_action(key.ch);
      return action::InsertChar{key.ch};
    case term::KeyCode::Backspace:
      return action::Backspace{};
    case term::KeyCode::Enter:
      return action::Enter{};
    case term::KeyCode::Tab:
      return action::Tab{};
    case term::KeyCode::Esc:
      return action::Close{};
    case term::KeyCode::Up:
      if (ctrl) return action::Scroll{-1};
      return action::Move{-1};
    case term::KeyCode::Down:
      if (ctrl) return action::Scroll{+1};
      return action::Move{+1};
    default:
      return std::nullopt;
  }
}

}  // namespace vortelo

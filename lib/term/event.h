#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vortelo::term {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;

  bool none() const { return !shift && !ctrl && !alt && !meta; }
  friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

enum class KeyCode : std::uint8_t {
  Char,  // the character is in `KeyEvent::ch`
  Backspace,
  Enter,
  Tab,
  BackTab,
  Esc,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// A byte-stream terminal reports only presses; repeats and releases come
// from terminals that tell them apart.
enum class KeyKind : std::uint8_t { Press, Repeat, Release };

struct KeyEvent {
  KeyCode code = KeyCode::Char;
  // The character when `code` is `Char`; 0 otherwise. Ctrl+letter gives the
  // lower-case letter with `ctrl` set.
  char32_t ch = 0;
  KeyModifiers modifiers{};
  KeyKind kind = KeyKind::Press;

  static KeyEvent character(char32_t c, KeyModifiers m = {}) {
    return KeyEvent{KeyCode::Char, c, m, KeyKind::Press};
  }
  static KeyEvent named(KeyCode code, KeyModifiers m = {}) {
    return KeyEvent{code, 0, m, KeyKind::Press};
  }
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

enum class MouseKind : std::uint8_t {
  Down,
  Up,
  Drag,
  Moved,  // motion with no button held
  ScrollDown,
  ScrollUp,
  ScrollLeft,
  ScrollRight,
};

enum class MouseButton : std::uint8_t { Left, Right, Middle };

struct MouseEvent {
  MouseKind kind = MouseKind::Moved;
  // Meaningful for Down, Up and Drag; Left for the other kinds.
  MouseButton button = MouseButton::Left;
  // 0-based cell of the pointer.
  std::uint16_t column = 0;
  std::uint16_t row = 0;
  KeyModifiers modifiers{};
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

struct ResizeEvent {
  std::uint16_t cols = 0;
  std::uint16_t rows = 0;
  friend bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

struct FocusGained {
  friend bool operator==(const FocusGained&, const FocusGained&) = default;
};
struct FocusLost {
  friend bool operator==(const FocusLost&, const FocusLost&) = default;
};

struct PasteEvent {
  std::string text{};
  friend bool operator==(const PasteEvent&, const PasteEvent&) = default;
};

// The program was stopped and has been continued: what the screen shows is
// unknown, so all of it is to be drawn again.
struct ContinuedEvent {
  friend bool operator==(const ContinuedEvent&, const ContinuedEvent&) = default;
};

using Event = std::variant<KeyEvent, MouseEvent, ResizeEvent, FocusGained, FocusLost, PasteEvent,
                           ContinuedEvent>;

// A short readable form, e.g. "key Ctrl+Up", "mouse Down Left 3,4".
std::string describe(const Event& event);

}  // namespace vortelo::term

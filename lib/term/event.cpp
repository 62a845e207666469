#include "term/event.h"

#include "tui/utf8.h"

namespace vortelo::term {
namespace {

const char* key_name(KeyCode code) {
  switch (code) {
    case KeyCode::Char:
      return "Char";
    case KeyCode::Backspace:
      return "Backspace";
    case KeyCode::Enter:
      return "Enter";
    case KeyCode::Tab:
      return "Tab";
    case KeyCode::BackTab:
      return "BackTab";
    case KeyCode::Esc:
      return "Esc";
    case KeyCode::Up:
      return "Up";
    case KeyCode::Down:
      return "Down";
    case KeyCode::Left:
      return "Left";
    case KeyCode::Right:
      return "Right";
    case KeyCode::Home:
      return "Home";
    case KeyCode::End:
      return "End";
    case KeyCode::PageUp:
      return "PageUp";
    case KeyCode::PageDown:
      return "PageDown";
    case KeyCode::Insert:
      return "Insert";
    case KeyCode::Delete:
      return "Delete";
    case KeyCode::F1:
      return "F1";
    case KeyCode::F2:
      return "F2";
    case KeyCode::F3:
      return "F3";
    case KeyCode::F4:
      return "F4";
    case KeyCode::F5:
      return "F5";
    case KeyCode::F6:
      return "F6";
    case KeyCode::F7:
      return "F7";
    case KeyCode::F8:
      return "F8";
    case KeyCode::F9:
      return "F9";
    case KeyCode::F10:
      return "F10";
    case KeyCode::F11:
      return "F11";
    case KeyCode::F12:
      return "F12";
  }
  return "?";
}

const char* mouse_kind_name(MouseKind kind) {
  switch (kind) {
    case MouseKind::Down:
      return "Down";
    case MouseKind::Up:
      return "Up";
    case MouseKind::Drag:
      return "Drag";
    case MouseKind::Moved:
      return "Moved";
    case MouseKind::ScrollDown:
      return "ScrollDown";
    case MouseKind::ScrollUp:
      return "ScrollUp";
    case MouseKind::ScrollLeft:
      return "ScrollLeft";
    case MouseKind::ScrollRight:
      return "ScrollRight";
  }
  return "?";
}

const char* button_name(MouseButton b) {
  switch (b) {
    case MouseButton::Left:
      return "Left";
    case MouseButton::Right:
      return "Right";
    case MouseButton::Middle:
      return "Middle";
  }
  return "?";
}

std::string modifier_prefix(const KeyModifiers& m) {
  std::string out;
  if (m.ctrl) out += "Ctrl+";
  if (m.alt) out += "Alt+";
  if (m.shift) out += "Shift+";
  if (m.meta) out += "Meta+";
  return out;
}

struct Describe {
  std::string operator()(const KeyEvent& k) const {
    std::string out = "key " + modifier_prefix(k.modifiers);
    out += k.code == KeyCode::Char ? "'" + tui::encode_utf8(k.ch) + "'" : key_name(k.code);
    if (k.kind == KeyKind::Repeat) out += " repeat";
    if (k.kind == KeyKind::Release) out += " release";
    return out;
  }
  std::string operator()(const MouseEvent& m) const {
    return "mouse " + modifier_prefix(m.modifiers) + mouse_kind_name(m.kind) + " " +
           button_name(m.button) + " " + std::to_string(m.column) + "," + std::to_string(m.row);
  }
  std::string operator()(const ResizeEvent& r) const {
    return "resize " + std::to_string(r.cols) + "x" + std::to_string(r.rows);
  }
  std::string operator()(const FocusGained&) const { return "focus gained"; }
  std::string operator()(const FocusLost&) const { return "focus lost"; }
  std::string operator()(const PasteEvent& p) const { return "paste \"" + p.text + "\""; }
  std::string operator()(const ContinuedEvent&) const { return "continued"; }
};

}  // namespace

std::string describe(const Event& event) {
  return std::visit(Describe{}, event);
}

}  // namespace vortelo::term

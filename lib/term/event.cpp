#include "term/event.h"

#include <cstddef>
#include <iterator>

#include "text/utf8.h"

namespace vortelo::term {
namespace {

// Names in the order of their enumerators.
constexpr const char* KEY_NAMES[] = {
    "Char", "Backspace", "Enter",  "Tab",      "BackTab", "Esc",    "Up",  "Down", "Left", "Right",
    "Home", "End",       "PageUp", "PageDown", "Insert",  "Delete", "F1",  "F2",   "F3",   "F4",
    "F5",   "F6",        "F7",     "F8",       "F9",      "F10",    "F11", "F12",
};
static_assert(std::size(KEY_NAMES) == static_cast<std::size_t>(KeyCode::F12) + 1);

constexpr const char* MOUSE_KIND_NAMES[] = {
    "Down", "Up", "Drag", "Moved", "ScrollDown", "ScrollUp", "ScrollLeft", "ScrollRight",
};
static_assert(std::size(MOUSE_KIND_NAMES) == static_cast<std::size_t>(MouseKind::ScrollRight) + 1);

constexpr const char* BUTTON_NAMES[] = {"Left", "Right", "Middle"};
static_assert(std::size(BUTTON_NAMES) == static_cast<std::size_t>(MouseButton::Middle) + 1);

// The name of an enumerator; "?" for a value outside the enumeration.
template <typename Enum, std::size_t N>
const char* name_of(Enum value, const char* const (&names)[N]) {
  const auto index = static_cast<std::size_t>(value);
  return index < N ? names[index] : "?";
}

const char* key_name(KeyCode code) {
  return name_of(code, KEY_NAMES);
}

const char* mouse_kind_name(MouseKind kind) {
  return name_of(kind, MOUSE_KIND_NAMES);
}

const char* button_name(MouseButton b) {
  return name_of(b, BUTTON_NAMES);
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
    out += k.code == KeyCode::Char ? "'" + encode_utf8(k.ch) + "'" : key_name(k.code);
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "model/focus.h"

namespace vortelo {

// The user actions that AppState::apply takes, one struct per kind so that
// the payload travels with its kind.
namespace action {

struct InsertChar {
  char32_t ch = 0;  // a Unicode scalar value
  friend bool operator==(const InsertChar&, const InsertChar&) = default;
};
struct Backspace {
  friend bool operator==(const Backspace&, const Backspace&) = default;
};
struct Move {
  std::ptrdiff_t delta = 0;
  friend bool operator==(const Move&, const Move&) = default;
};
struct Scroll {
  std::ptrdiff_t delta = 0;
  friend bool operator==(const Scroll&, const Scroll&) = default;
};
struct Enter {
  friend bool operator==(const Enter&, const Enter&) = default;
};
struct Tab {
  friend bool operator==(const Tab&, const Tab&) = default;
};
struct SetFocus {
  Focus focus = Focus::Matches;
  friend bool operator==(const SetFocus&, const SetFocus&) = default;
};
struct ToggleFullscreen {
  friend bool operator==(const ToggleFullscreen&, const ToggleFullscreen&) = default;
};
struct SelectMatch {
  std::size_t index = 0;
  friend bool operator==(const SelectMatch&, const SelectMatch&) = default;
};
struct SelectInflection {
  std::size_t index = 0;
  friend bool operator==(const SelectInflection&, const SelectInflection&) = default;
};
struct SetQuery {
  std::string text;
  friend bool operator==(const SetQuery&, const SetQuery&) = default;
};
struct OpenLegal {
  friend bool operator==(const OpenLegal&, const OpenLegal&) = default;
};
struct Close {
  friend bool operator==(const Close&, const Close&) = default;
};

}  // namespace action

using Action =
    std::variant<action::InsertChar, action::Backspace, action::Move, action::Scroll, action::Enter,
                 action::Tab, action::SetFocus, action::ToggleFullscreen, action::SelectMatch,
                 action::SelectInflection, action::SetQuery, action::OpenLegal, action::Close>;

}  // namespace vortelo

#pragma once

#include <cstdint>
#include <optional>

namespace vortelo::tui {

// The terminal's basic 16-colour palette and its default colour.
enum class Color : std::uint8_t {
  Reset,
  Black,
  Red,
  Green,
  Yellow,
  Blue,
  Magenta,
  Cyan,
  Gray,
  DarkGray,
  LightRed,
  LightGreen,
  LightYellow,
  LightBlue,
  LightMagenta,
  LightCyan,
  White,
};

// One text attribute, as a bit of `Modifiers`.
enum class Modifier : std::uint16_t {
  Bold = 1 << 0,
  Dim = 1 << 1,
  Italic = 1 << 2,
  Underlined = 1 << 3,
  SlowBlink = 1 << 4,
  RapidBlink = 1 << 5,
  Reversed = 1 << 6,
  Hidden = 1 << 7,
  CrossedOut = 1 << 8,
};

// A set of text attributes.
struct Modifiers {
  std::uint16_t bits = 0;

  constexpr Modifiers() = default;
  constexpr Modifiers(Modifier m)
      : bits(static_cast<std::uint16_t>(m)) {}  // NOLINT: implicit by design
  constexpr explicit Modifiers(std::uint16_t b) : bits(b) {}

  constexpr bool empty() const { return bits == 0; }
  constexpr bool contains(Modifiers m) const { return (bits & m.bits) == m.bits; }
  constexpr Modifiers without(Modifiers m) const {
    return Modifiers(static_cast<std::uint16_t>(bits & ~m.bits));
  }
  constexpr Modifiers& operator|=(Modifiers m) {
    bits = static_cast<std::uint16_t>(bits | m.bits);
    return *this;
  }
  friend constexpr Modifiers operator|(Modifiers a, Modifiers b) { return a |= b; }
  friend constexpr Modifiers operator&(Modifiers a, Modifiers b) {
    return Modifiers(static_cast<std::uint16_t>(a.bits & b.bits));
  }
  friend constexpr bool operator==(Modifiers, Modifiers) = default;
};

constexpr Modifiers operator|(Modifier a, Modifier b) {
  return Modifiers(a) | Modifiers(b);
}

// What drawing changes in the cells it touches: only the colours that are
// set, and only the modifiers named to add or to remove. The empty style
// changes nothing.
struct Style {
  std::optional<Color> fg{};
  std::optional<Color> bg{};
  std::optional<Color> underline_color{};
  Modifiers add_modifier{};
  Modifiers sub_modifier{};

  friend bool operator==(const Style&, const Style&) = default;
};

// `over` drawn on top of `base`: what `over` sets wins; a modifier that
// `over` adds is no longer removed, and one it removes no longer added.
Style patch(const Style& base, const Style& over);

}  // namespace vortelo::tui

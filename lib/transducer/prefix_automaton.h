#pragma once

#include <cstdint>
#include <span>

namespace vortelo {

// Where a path stands against a prefix: still inside it, past its end, or off it.
struct PrefixState {
  enum class Kind : uint8_t { Running, Done, Dead };
  Kind kind = Kind::Done;
  uint64_t pos = 0;  // Running: bytes of the prefix matched so far

  friend bool operator==(const PrefixState&, const PrefixState&) = default;
};

inline PrefixState prefix_start(std::span<const uint8_t> prefix) {
  if (prefix.empty()) return {PrefixState::Kind::Done, 0};
  return {PrefixState::Kind::Running, 0};
}

inline PrefixState prefix_accept(std::span<const uint8_t> prefix, PrefixState state, uint8_t byte) {
  if (state.kind != PrefixState::Kind::Running) return state;
  const uint64_t i = state.pos;
  if (i >= prefix.size() || prefix[i] != byte) return {PrefixState::Kind::Dead, 0};
  if (i + 1 == prefix.size()) return {PrefixState::Kind::Done, 0};
  return {PrefixState::Kind::Running, i + 1};
}

}  // namespace vortelo

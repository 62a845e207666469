#include "transducer/prefix_automaton.h"

namespace vortelo {

PrefixState prefix_start(std::span<const uint8_t> prefix) {
  if (prefix.empty()) return {PrefixState::Kind::Done, 0};
  return {PrefixState::Kind::Running, 0};
}

PrefixState prefix_accept(std::span<const uint8_t> prefix, PrefixState state, uint8_t byte) {
  if (state.kind != PrefixState::Kind::Running) return state;
  const uint64_t i = state.pos;
  if (i >= prefix.size() || prefix[i] != byte) return {PrefixState::Kind::Dead, 0};
  if (i + 1 == prefix.size()) return {PrefixState::Kind::Done, 0};
  return {PrefixState::Kind::Running, i + 1};
}

}  // namespace vortelo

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

PrefixState prefix_start(std::span<const uint8_t> prefix);
PrefixState prefix_accept(std::span<const uint8_t> prefix, PrefixState state, uint8_t byte);

}  // namespace vortelo

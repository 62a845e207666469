#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "error/error.h"

namespace vortelo::mkdata {

// A flag diacritic's operation: set, clear, unify, require or disallow a
// feature value.
enum class FlagOp : uint8_t { Set, Clear, Unify, Require, Disallow };

// Feature values: 0 is the neutral (unset) value; 1 stands for "any value" in
// require and disallow.
inline constexpr uint16_t FLAG_NEUTRAL = 0;
inline constexpr uint16_t FLAG_ANY = 1;

struct FlagDiacritic {
  FlagOp op = FlagOp::Set;
  uint16_t feature = 0;
  uint16_t value = FLAG_NEUTRAL;
};

struct VfstTransition {
  uint16_t in = 0;   // input symbol; FINAL_SYMBOL marks the state final
  uint16_t out = 0;  // output symbol
  uint32_t target = 0;
};

inline constexpr uint16_t FINAL_SYMBOL = 0xFFFF;

// An unweighted Voikko transducer (the "mor.vfst" format): a 16-byte header
// with two magic numbers, the symbol table (a count, then NUL-terminated
// UTF-8 strings: epsilon first, then flag diacritics "@...@", then single
// characters, then multi-character tags "[..]"), and, aligned to 8 bytes,
// the transition table of 8-byte cells. A state is the index of its first
// cell; that cell's top byte counts the state's further transitions, and a
// count of 255 puts the real count in the next cell instead.
struct Vfst {
  std::vector<std::u32string> symbols;
  std::vector<FlagDiacritic> flags;  // by symbol; meaningful for the flag diacritics
  uint16_t first_normal = 0;         // first symbol that is neither epsilon nor a flag
  uint16_t first_multi = 0;          // first multi-character symbol
  uint16_t feature_count = 0;

  // Where a state's transitions lie in `transitions`, by the cell that
  // starts it; cells that start no reachable state have no transitions.
  struct StateSpan {
    uint32_t begin = 0;
    uint32_t count = 0;
  };
  std::vector<StateSpan> states;
  std::vector<VfstTransition> transitions;

  bool is_flag(uint16_t symbol) const { return symbol > 0 && symbol < first_normal; }
  bool is_tag(uint16_t symbol) const { return symbol >= first_multi; }

  // The transitions of state `cell`. Every target of a transition is a state
  // reached from state 0, and all of those were checked when reading.
  std::span<const VfstTransition> state(uint32_t cell) const {
    StateSpan s = states[cell];
    return {transitions.data() + s.begin, s.count};
  }
};

// Reads a little-endian unweighted transducer, checking every state that
// can be reached from state 0: its cells lie inside the table and its
// targets are states. Fails with a message naming what is wrong.
Result<Vfst> parse_vfst(std::span<const uint8_t> bytes);

Result<Vfst> load_vfst(const std::filesystem::path& path);

}  // namespace vortelo::mkdata

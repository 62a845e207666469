#pragma once

#include <cstdint>

namespace vortelo {

// How an inflection map value is read: only its low 32 bits count. Bit 31
// clear: the low 31 bits are one base id. Bit 31 set: they are the index of a
// multi file entry that lists several base ids.
struct InflectionValue {
  enum class Kind : uint8_t { BaseId, MultiIndex };
  Kind kind = Kind::BaseId;
  uint32_t index = 0;  // the low 31 bits

  friend bool operator==(const InflectionValue&, const InflectionValue&) = default;
};

inline constexpr uint32_t MULTI_FLAG = uint32_t{1} << 31;
inline constexpr uint32_t INFLECTION_INDEX_MASK = MULTI_FLAG - 1;

constexpr InflectionValue read_inflection_value(uint64_t value) {
  const auto low = static_cast<uint32_t>(value);
  const uint32_t index = low & INFLECTION_INDEX_MASK;
  return (low & MULTI_FLAG) != 0 ? InflectionValue{InflectionValue::Kind::MultiIndex, index}
                                 : InflectionValue{InflectionValue::Kind::BaseId, index};
}

// The value that names multi file entry `index` (below 2^31).
constexpr uint64_t multi_index_value(uint64_t index) {
  return MULTI_FLAG | index;
}

}  // namespace vortelo

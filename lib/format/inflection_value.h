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

constexpr InflectionValue read_inflection_value(uint64_t value) {
  const auto low = static_cast<uint32_t>(value);
  const uint32_t index = low & 0x7FFFFFFFu;
  return (low & 0x80000000u) != 0 ? InflectionValue{InflectionValue::Kind::MultiIndex, index}
                                  : InflectionValue{InflectionValue::Kind::BaseId, index};
}

}  // namespace vortelo

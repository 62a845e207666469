#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace vortelo {

// Little-endian appends for the data file writers. Callers check that a value
// fits its width before appending it.
inline void append_u8(std::vector<uint8_t>& out, uint64_t v) {
  out.push_back(static_cast<uint8_t>(v));
}

inline void append_u16_le(std::vector<uint8_t>& out, uint64_t v) {
  append_u8(out, v & 0xFF);
  append_u8(out, (v >> 8) & 0xFF);
}

inline void append_u32_le(std::vector<uint8_t>& out, uint64_t v) {
  append_u16_le(out, v & 0xFFFF);
  append_u16_le(out, (v >> 16) & 0xFFFF);
}

// Grows then copies: g++ 12 misreads a ranged insert into a vector of bytes
// as an overflow at -O3.
inline void append_bytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  const std::size_t at = out.size();
  out.resize(at + bytes.size());
  std::memcpy(out.data() + at, bytes.data(), bytes.size());
}

inline void append_bytes(std::vector<uint8_t>& out, std::string_view text) {
  append_bytes(
      out, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace vortelo

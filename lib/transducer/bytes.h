#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vortelo {

// The bytes of a text, for APIs that take keys as bytes.
inline std::span<const uint8_t> byte_view(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The bytes as a text view (no validation; keys need not be UTF-8).
inline std::string_view text_view(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The little-endian unsigned value of the first `nbytes` bytes (0 to 8).
// The caller guarantees that `bytes` holds at least that many.
inline uint64_t unpack_uint(std::span<const uint8_t> bytes, unsigned nbytes) {
  uint64_t value = 0;
  for (unsigned k = 0; k < nbytes; ++k) value |= uint64_t{bytes[k]} << (8 * k);
  return value;
}

// The 64-bit little-endian integer in the first 8 bytes.
inline uint64_t read_u64_le(std::span<const uint8_t> bytes) {
  return unpack_uint(bytes, 8);
}

// The 32-bit little-endian integer in the first 4 bytes.
inline uint32_t read_u32_le(std::span<const uint8_t> bytes) {
  return static_cast<uint32_t>(unpack_uint(bytes, 4));
}

}  // namespace vortelo

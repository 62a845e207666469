#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vortelo::test {

// Spells out small binary inputs for tests: little-endian integers, raw bytes
// and text, appended in order.
class ByteBuilder {
 public:
  ByteBuilder& u8(unsigned v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  ByteBuilder& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  ByteBuilder& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  ByteBuilder& raw(std::initializer_list<unsigned> list) {
    for (unsigned v : list) u8(v);
    return *this;
  }
  // Byte by byte: g++ 12 misreads a ranged insert here as an overflow.
  ByteBuilder& raw(std::span<const uint8_t> b) {
    for (uint8_t v : b) bytes_.push_back(v);
    return *this;
  }
  ByteBuilder& text(std::string_view t) {
    for (char c : t) bytes_.push_back(static_cast<uint8_t>(c));
    return *this;
  }
  // A one-byte length and the text, as POS names are stored.
  ByteBuilder& short_text(std::string_view t) { return u8(t.size()).text(t); }
  // A two-byte length and the text, as meanings are stored.
  ByteBuilder& long_text(std::string_view t) { return u16(t.size()).text(t); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Lets a chain of appends stand where a byte vector is expected.
  operator std::vector<uint8_t>() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace vortelo::test

#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vortelo {

// Smallest accepted map length; also the exact length of the version-3 map
// whose root is the empty final node.
inline constexpr uint64_t MIN_MAP_SIZE = 36;
// The version named as expected when a map's version is refused (1 to 3 are read).
inline constexpr uint64_t MAP_FORMAT_VERSION = 3;
// Address 0 holds no stored node: it stands for the empty final node.
inline constexpr uint64_t EMPTY_NODE_ADDR = 0;

// A read-only transducer map over borrowed bytes: byte-string keys in
// lexicographic order, unsigned 64-bit values. The bytes must outlive it.
struct TransducerMap {
  std::optional<uint32_t> checksum;  // present for version 3 only; never verified
  uint64_t version = 0;              // 1 to 3
  uint64_t root_addr = 0;
  uint64_t map_type = 0;          // kept, never compared
  uint64_t key_count = 0;         // as stored; the map's own operations never use it
  std::span<const uint8_t> data;  // the whole map, header and footer included
};

// Failure to open a map. Its text is "FST error" whatever the kind.
struct TransducerMapError {
  enum class Kind : uint8_t { UnsupportedVersion, BadFormat };
  Kind kind = Kind::BadFormat;
  uint64_t expected = 0;  // UnsupportedVersion: always MAP_FORMAT_VERSION
  uint64_t got = 0;       // UnsupportedVersion: the stored version
  uint64_t size = 0;      // BadFormat: the length of the data

  friend bool operator==(const TransducerMapError&, const TransducerMapError&) = default;
};

// "FST error".
std::string_view map_error_text(const TransducerMapError& error);
// Appends the error's text to `sink`.
void map_error_display(const TransducerMapError& error, std::string& sink);

// Tests length, version and root address (in that order) and reads the header
// and footer; no node is read.
std::expected<TransducerMap, TransducerMapError> open_transducer_map(std::span<const uint8_t> data);

}  // namespace vortelo

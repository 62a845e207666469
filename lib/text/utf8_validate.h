#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "error/error.h"

namespace vortelo {

// The first ill-formed spot of a byte sequence that is meant to be UTF-8.
// `length` is that of the maximal subpart starting at `index` (1 to 3 bytes)
// when a bad sequence is found; `incomplete` is set instead when the input
// ends inside an otherwise well-formed sequence.
struct Utf8Fault {
  std::size_t index = 0;
  std::size_t length = 0;
  bool incomplete = false;

  friend bool operator==(const Utf8Fault&, const Utf8Fault&) = default;
};

// The first fault, or nothing when every byte belongs to a well-formed
// sequence.
std::optional<Utf8Fault> find_utf8_fault(std::span<const uint8_t> bytes);

// The error value for a fault: "invalid utf-8 sequence of N bytes from index
// I" or "incomplete utf-8 byte sequence from index I".
Error utf8_fault_error(const Utf8Fault& fault);

// Nothing for valid UTF-8, else the error value of its first fault; callers
// put it as the cause under their own context.
std::optional<Error> utf8_error(std::span<const uint8_t> bytes);
std::optional<Error> utf8_error(std::string_view text);

// The same verdict as `utf8_error` without building a message.
bool is_utf8(std::span<const uint8_t> bytes);
bool is_utf8(std::string_view text);

}  // namespace vortelo

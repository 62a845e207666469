#include "text/utf8_validate.h"

#include "text/utf8.h"

#include <string>

namespace vortelo {

std::optional<Utf8Fault> find_utf8_fault(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t i = skip_ascii(text, 0);
  while (i < text.size()) {
    const Utf8Char c = decode_utf8(text, i);
    if (c.truncated) return Utf8Fault{i, 0, true};
    if (c.length == 0) return Utf8Fault{i, c.fault_length, false};
    i = skip_ascii(text, i + c.length);
  }
  return std::nullopt;
}

Error utf8_fault_error(const Utf8Fault& fault) {
  if (fault.incomplete) {
    return Error("incomplete utf-8 byte sequence from index " + std::to_string(fault.index));
  }
  return Error("invalid utf-8 sequence of " + std::to_string(fault.length) + " bytes from index " +
               std::to_string(fault.index));
}

std::optional<Error> utf8_error(std::span<const uint8_t> bytes) {
  const std::optional<Utf8Fault> fault = find_utf8_fault(bytes);
  if (!fault) return std::nullopt;
  return utf8_fault_error(*fault);
}

std::optional<Error> utf8_error(std::string_view text) {
  return utf8_error(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool is_utf8(std::span<const uint8_t> bytes) {
  return !find_utf8_fault(bytes).has_value();
}

bool is_utf8(std::string_view text) {
  return is_utf8(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace vortelo

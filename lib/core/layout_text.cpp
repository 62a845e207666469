#include "core/layout_text.h"

#include <toml++/toml.h>

#include <cstdint>

namespace vortelo {

namespace {

// The one field `key` of the root table into `out`, which keeps its default
// when the key is absent.
std::optional<Error> read_pct(const toml::table& root, std::string_view key, uint16_t& out) {
  const toml::node* node = root.get(key);
  if (node == nullptr) return std::nullopt;
  const auto* integer = node->as_integer();
  if (integer == nullptr) {
    return Error("invalid type for " + std::string(key) + ": expected an integer from 0 to 65535");
  }
  const int64_t value = integer->get();
  if (value < 0 || value > UINT16_MAX) {
    return Error("invalid value " + std::to_string(value) + " for " + std::string(key) +
                 ": expected an integer from 0 to 65535");
  }
  out = static_cast<uint16_t>(value);
  return std::nullopt;
}

}  // namespace

Result<LayoutConfig> read_layout_config(std::string_view text) {
  // The TOML reader itself rejects a key given twice.
  toml::parse_result parsed = toml::parse(text);
  if (!parsed) {
    return fail("layout file is not valid TOML: " + std::string(parsed.error().description()));
  }
  const toml::table& root = parsed.table();
  LayoutConfig config;
  if (auto error = read_pct(root, "left_pct", config.left_pct)) return std::unexpected(*error);
  if (auto error = read_pct(root, "matches_pct", config.matches_pct)) {
    return std::unexpected(*error);
  }
  return config;
}

LayoutConfig load_layout(std::string_view text) {
  const auto config = read_layout_config(text);
  if (!config) return LayoutConfig{};
  return {hold_pct(config->left_pct), hold_pct(config->matches_pct)};
}

std::string layout_file_text(const LayoutConfig& config) {
  return "# vortelo layout, written automatically. Safe to delete.\n"
         "left_pct = " +
         std::to_string(hold_pct(config.left_pct)) +
         "\n"
         "matches_pct = " +
         std::to_string(hold_pct(config.matches_pct)) + "\n";
}

}  // namespace vortelo

// Reads arbitrary text as a layout file. What the reader accepts must load
// as its values held within 10..90, and what it refuses as the defaults;
// the text written for any accepted record must read back as that record
// held within 10..90.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "model/layout_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto config = vortelo::read_layout_config(text);
  const vortelo::LayoutConfig loaded = vortelo::load_layout(text);
  if (!config) {
    FUZZ_CHECK(loaded == vortelo::LayoutConfig{});
    return 0;
  }
  const vortelo::LayoutConfig held{vortelo::hold_pct(config->left_pct),
                                   vortelo::hold_pct(config->matches_pct)};
  FUZZ_CHECK(loaded == held);
  const auto again = vortelo::read_layout_config(vortelo::layout_file_text(*config));
  FUZZ_CHECK(again.has_value() && *again == held);
  return 0;
}

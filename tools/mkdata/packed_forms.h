#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vortelo::mkdata {

// One headword's inflected forms, sorted and free of repeats, packed as
// NUL-terminated strings: millions of forms fit in little memory.
struct PackedForms {
  std::string bytes;
  size_t count = 0;
  // By form, in order, when known: the form is the headword's only through
  // a participle ("seuraavassa" of "seurata"), not a form of its own.
  std::vector<bool> through_participle;

  static PackedForms pack(std::span<const std::string> sorted_forms);

  // The form that starts at `at` (which must be below bytes.size()), and
  // where the next one starts.
  std::string_view form_at(size_t at) const;
  size_t next_after(size_t at) const;
};

}  // namespace vortelo::mkdata

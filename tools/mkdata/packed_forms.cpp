#include "tools/mkdata/packed_forms.h"

#include <cstring>

namespace vortelo::mkdata {

PackedForms PackedForms::pack(std::span<const std::string> sorted_forms) {
  PackedForms packed;
  size_t size = 0;
  for (const auto& form : sorted_forms) size += form.size() + 1;
  packed.bytes.reserve(size);
  for (const auto& form : sorted_forms) {
    packed.bytes += form;
    packed.bytes += '\0';
  }
  packed.count = sorted_forms.size();
  return packed;
}

std::string_view PackedForms::form_at(size_t at) const {
  return {bytes.data() + at, std::strlen(bytes.data() + at)};
}

size_t PackedForms::next_after(size_t at) const {
  return at + form_at(at).size() + 1;
}

}  // namespace vortelo::mkdata

#pragma once

#include <cstdint>
#include <optional>

#include "format/gloss_record.h"

namespace vortelo {

struct Glosses;

// The entry of the gloss record at `offset` of the record area: absent when
// the offset lies past the area or the record does not decode.
std::optional<Entry> entry_at_offset(const Glosses& glosses, uint64_t offset);

// The number of senses of the entry `entry_at_offset` would give, absent
// where it gives none; nothing is copied out of the record.
std::optional<uint8_t> senses_at_offset(const Glosses& glosses, uint64_t offset);

}  // namespace vortelo

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "error/error.h"
#include "tools/mkdata/lexicon.h"
#include "tools/mkdata/packed_forms.h"
#include "tools/writers/data_files.h"

namespace vortelo::mkdata {

using vortelo::DataFiles;

struct DataCounts {
  uint64_t headwords = 0;
  uint64_t record_bytes = 0;  // the decompressed gloss record area
  uint64_t forms = 0;         // keys of the inflection map
  uint64_t shared_forms = 0;  // of those, forms of several headwords
  uint64_t multi_entries = 0;
};

// The headword map and glosses bank: one gloss record per headword in key
// order, the map's values being the records' offsets.
Result<void> write_glosses(const Lexicon& lexicon, int zstd_level, DataFiles& files,
                           DataCounts& counts);

// The number of meanings in an entry: how much it says, as the order of
// the base words of a shared form weighs it.
uint32_t meaning_count(const LexiconEntry& entry);

// The inflection map and multi file from the forms of each headword (by
// base id, the headword's place in key order): a form of one headword maps
// to its base id, a form of several to a multi file entry listing their ids,
// equal lists sharing one entry. The program shows the base words in stored
// order, so the likelier reading goes first: a headword whose own form it is
// before a verb it is a participle of ("seuraavassa": seuraava, then
// seurata), then the base with more meanings (`meanings_by_base`), and
// between equals the smaller id.
Result<void> write_inflections(std::span<const PackedForms> forms_by_base,
                               std::span<const uint32_t> meanings_by_base, DataFiles& files,
                               DataCounts& counts);

}  // namespace vortelo::mkdata

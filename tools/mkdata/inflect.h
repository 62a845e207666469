#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "error/error.h"
#include "tools/mkdata/form_walk.h"
#include "tools/mkdata/packed_forms.h"
#include "tools/mkdata/vfst.h"

namespace vortelo::mkdata {

struct InflectOptions {
  std::optional<std::filesystem::path> voikko_dir;  // libvoikko's dictionary search path
  unsigned threads = 8;
  WalkLimits limits;
};

struct InflectStats {
  size_t known = 0;         // headwords with at least one form
  size_t walked_forms = 0;  // forms the walks found
  size_t selected = 0;      // of those, kept by the form selection
  size_t confirmed = 0;     // of those, analysed to their headword
  size_t truncated = 0;     // walks that ran out of steps
  size_t steps = 0;
  double walk_seconds = 0;    // summed over the threads
  double verify_seconds = 0;  // likewise, in libvoikko
  std::vector<std::string> truncated_words;
};

// The inflected forms of every headword (by index): the forms its walk
// finds and the selection keeps, each one that libvoikko analyses to the
// headword, spelt with the capitals the analysis gives and, when that
// differs, also in lower case (as phrase keys are looked up); the headword
// itself is left out. Each list is sorted and free of repeats, and says of
// each form whether it is the headword's only through a participle.
// Headwords of several words, and words libvoikko does not know, get none.
Result<std::vector<PackedForms>> inflect_headwords(const Vfst& vfst,
                                                   std::span<const std::string> headwords,
                                                   const InflectOptions& options,
                                                   InflectStats& stats);

}  // namespace vortelo::mkdata

#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "error/error.h"
#include "tools/mkdata/data_files.h"
#include "tools/mkdata/inflect.h"

namespace vortelo::mkdata {

// Where the sources are installed (Debian's places by default) and how to
// build from them.
struct BuildOptions {
  std::filesystem::path dictd_dir = "/usr/share/dictd";
  std::filesystem::path morphology = "/usr/lib/voikko/5/mor-standard/mor.vfst";
  std::optional<std::filesystem::path> voikko_dir;
  unsigned threads = 8;
  int zstd_level = 19;
  // Keeps only the headwords that begin with this text: a small slice of
  // the dictionary for tests.
  std::string only_prefix;
};

struct BuildReport {
  DataCounts counts;
  InflectStats inflect;
  double read_seconds = 0;
  double inflect_seconds = 0;
  double write_seconds = 0;
};

// Reads both FreeDict directions, merges them per Finnish headword, makes
// every headword's inflected forms and writes the four files. The same
// sources and options give the same bytes, whatever the number of threads.
Result<DataFiles> build_data(const BuildOptions& options, BuildReport& report);

// Writes the four files under `dir` with their embedded names.
Result<void> save_data_files(const DataFiles& files, const std::filesystem::path& dir);

}  // namespace vortelo::mkdata

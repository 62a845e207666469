// mkdata: builds the four embedded data files from the installed FreeDict
// and Voikko packages and writes them to a directory (default "data").
//
//   mkdata [--out DIR] [--threads N] [--dictd-dir DIR] [--morphology FILE]
//          [--voikko-dir DIR] [--zstd-level L] [--only-prefix TEXT]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "tools/mkdata/build.h"

namespace {

using vortelo::mkdata::BuildOptions;
using vortelo::mkdata::BuildReport;
using vortelo::mkdata::DataFiles;

void print_size(const char* name, size_t bytes, uint64_t keys) {
  if (keys == 0) {
    std::printf("  %-22s %10zu bytes\n", name, bytes);
    return;
  }
  std::printf("  %-22s %10zu bytes  %.3f bytes per key\n", name, bytes,
              static_cast<double>(bytes) / static_cast<double>(keys));
}

void print_report(const DataFiles& files, const BuildReport& r) {
  std::printf("headwords          %llu\n", static_cast<unsigned long long>(r.counts.headwords));
  std::printf("  with inflections %zu\n", r.inflect.known);
  std::printf("inflected forms    %llu (%llu of several headwords, %llu multi entries)\n",
              static_cast<unsigned long long>(r.counts.forms),
              static_cast<unsigned long long>(r.counts.shared_forms),
              static_cast<unsigned long long>(r.counts.multi_entries));
  std::printf("  walked %zu, selected %zu, confirmed %zu, truncated walks %zu, steps %zu\n",
              r.inflect.walked_forms, r.inflect.selected, r.inflect.confirmed, r.inflect.truncated,
              r.inflect.steps);
  std::printf("  thread seconds: walking %.0f, confirming %.0f\n", r.inflect.walk_seconds,
              r.inflect.verify_seconds);
  for (size_t i = 0; i < r.inflect.truncated_words.size() && i < 20; ++i)
    std::printf("  truncated: %s\n", r.inflect.truncated_words[i].c_str());
  std::printf("record area        %llu bytes\n",
              static_cast<unsigned long long>(r.counts.record_bytes));
  print_size("glosses.fst", files.glosses_fst.size(), r.counts.headwords);
  print_size("glosses.bin", files.glosses_bin.size(), r.counts.headwords);
  print_size("inflections.fst", files.inflections_fst.size(), r.counts.forms);
  print_size("inflections-multi.bin", files.inflections_multi.size(), r.counts.multi_entries);
  std::printf("seconds: read %.1f, inflect %.1f, write %.1f\n", r.read_seconds, r.inflect_seconds,
              r.write_seconds);
}

bool parse_args(int argc, char** argv, BuildOptions& options, std::string& out) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (arg == "--out")
      out = value;
    else if (arg == "--threads")
      options.threads = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    else if (arg == "--dictd-dir")
      options.dictd_dir = value;
    else if (arg == "--morphology")
      options.morphology = value;
    else if (arg == "--voikko-dir")
      options.voikko_dir = value;
    else if (arg == "--zstd-level")
      options.zstd_level = std::atoi(value.c_str());
    else if (arg == "--only-prefix")
      options.only_prefix = value;
    else
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  BuildOptions options;
  options.threads = std::max(1u, std::thread::hardware_concurrency());
  std::string out = "data";
  if (!parse_args(argc, argv, options, out)) {
    std::fprintf(stderr,
                 "usage: mkdata [--out DIR] [--threads N] [--dictd-dir DIR] [--morphology FILE]\n"
                 "              [--voikko-dir DIR] [--zstd-level L] [--only-prefix TEXT]\n");
    return 2;
  }
  BuildReport report;
  auto files = vortelo::mkdata::build_data(options, report);
  if (!files) {
    std::fprintf(stderr, "Error: %s\n", files.error().report().c_str());
    return 1;
  }
  if (auto saved = vortelo::mkdata::save_data_files(*files, out); !saved) {
    std::fprintf(stderr, "Error: %s\n", saved.error().report().c_str());
    return 1;
  }
  print_report(*files, report);
  return 0;
}

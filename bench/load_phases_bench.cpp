// Start-up inside the process, phase by phase, on the real data files: each
// run is a fresh child process that maps the four files (as the program's
// embedded data are mapped from its executable) and times
//
//   decompression   Glosses::load alone: the headword map, the bank header
//                   and the record area's decompression
//   headword stream every key of the headword map streamed, nothing copied
//   headword walk   every key of the headword map walked as the word list
//                   walks them, nothing copied
//   word list       Morphology::load alone: the inflection map, the multi
//                   file and the base word list
//   first frame     from the start to the first frame drawn into a buffer
//                   of 120x40, loading as the program does (the application
//                   state and the drawing included)
//
// The first frame, the two loaders and the headword stream each run in a
// child of their own, so that each sees the same cold memory as the program
// does. Prints the median, minimum and
// maximum of each phase, and the minor page faults up to the first frame.
//
//   load_phases_bench [data-dir] [runs]

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bench/source_dir.h"
#include "dict/glosses.h"
#include "dict/morphology.h"
#include "model/app_state.h"
#include "transducer/key_walk.h"
#include "transducer/stream.h"
#include "tui/buffer.h"
#include "tui/frame.h"
#include "view/screen.h"
#include "view/view_cache.h"

namespace {

using namespace vortelo;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

using bench::source_dir;

// A read-only mapping of a whole file, left mapped until the child exits.
std::optional<std::span<const uint8_t>> map_file(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size == 0) {
    close(fd);
    return std::nullopt;
  }
  void* at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (at == MAP_FAILED) return std::nullopt;
  return std::span<const uint8_t>(static_cast<const uint8_t*>(at), static_cast<size_t>(st.st_size));
}

struct Files {
  std::span<const uint8_t> glosses_fst, glosses_bin, inflections_fst, inflections_multi;
};

std::optional<Files> map_files(const fs::path& dir) {
  auto a = map_file(dir / "glosses.fst");
  auto b = map_file(dir / "glosses.bin");
  auto c = map_file(dir / "inflections.fst");
  auto d = map_file(dir / "inflections-multi.bin");
  if (!a || !b || !c || !d) return std::nullopt;
  return Files{*a, *b, *c, *d};
}

enum Phase : std::size_t {
  Decompression,
  HeadwordStream,
  HeadwordWalk,
  WordList,
  FirstFrame,
  PhaseCount
};
constexpr std::array<const char*, PhaseCount> PHASE_NAMES = {
    "decompression", "headword stream", "headword walk", "word list", "first frame"};

struct Sample {
  std::array<double, PhaseCount> ms{};
  long minor_faults = 0;
  std::size_t keys = 0;
};

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

long minor_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The two loaders one after the other, each timed.
bool load_in_turn(const Files& files, Sample& sample) {
  const auto t0 = Clock::now();
  Result<Glosses> glosses = Glosses::load(files.glosses_fst, files.glosses_bin);
  if (!glosses) return false;
  sample.ms[Decompression] = ms_since(t0);
  const auto t1 = Clock::now();
  Result<Morphology> morph =
      Morphology::load(files.inflections_fst, files.inflections_multi, glosses->headword_map);
  if (!morph) return false;
  sample.ms[WordList] = ms_since(t1);
  return true;
}

// What the program does up to its first frame: the record area decompresses
// while the base word list is made.
bool load_and_draw(const Files& files, Sample& sample) {
  const long faults0 = minor_faults();
  const auto t0 = Clock::now();
  Result<PendingGlosses> pending = begin_glosses_load(files.glosses_fst, files.glosses_bin);
  if (!pending) return false;
  Result<Morphology> morph =
      Morphology::load(files.inflections_fst, files.inflections_multi, pending->headword_map);
  Result<Glosses> glosses = finish_glosses_load(std::move(*pending));
  if (!glosses || !morph) return false;
  AppState state(std::move(*glosses), std::move(*morph), LayoutConfig{});
  ViewCache view;
  tui::Buffer buffer(tui::Rect{0, 0, 120, 40});
  tui::Frame frame(buffer);
  draw_screen(frame, state, view);
  sample.ms[FirstFrame] = ms_since(t0);
  sample.minor_faults = minor_faults() - faults0;
  return buffer.cells().size() == 120u * 40u;
}

bool stream_headwords(const Files& files, Sample& sample) {
  const auto map = open_transducer_map(files.glosses_fst);
  if (!map) return false;
  const auto t0 = Clock::now();
  KeyStream stream = key_stream_new(*map, KeyBound::unbounded(), KeyBound::unbounded());
  std::size_t keys = 0, bytes = 0;
  while (const std::optional<StreamItem> item = key_stream_next_item(stream)) {
    ++keys;
    bytes += item->key.size();
  }
  sample.ms[HeadwordStream] = ms_since(t0);
  sample.keys = keys;
  return bytes > 0;
}

bool walk_headwords(const Files& files, Sample& sample) {
  const auto map = open_transducer_map(files.glosses_fst);
  if (!map) return false;
  const auto t0 = Clock::now();
  std::size_t keys = 0, bytes = 0;
  walk_all_keys(*map, [&](std::span<const uint8_t> key) {
    ++keys;
    bytes += key.size();
    return true;
  });
  sample.ms[HeadwordWalk] = ms_since(t0);
  sample.keys = keys;
  return bytes > 0;
}

// Runs `work` in a child process and hands back the sample it wrote.
template <class Work>
std::optional<Sample> in_child(const fs::path& dir, Work work) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    close(fds[0]);
    Sample sample;
    const std::optional<Files> files = map_files(dir);
    const bool ok = files && work(*files, sample);
    if (ok && write(fds[1], &sample, sizeof sample) != static_cast<ssize_t>(sizeof sample)) {
      _exit(2);
    }
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  Sample sample;
  const bool got = read(fds[0], &sample, sizeof sample) == static_cast<ssize_t>(sizeof sample);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return sample;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = argc > 1 ? fs::path(argv[1]) : source_dir() / "data";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  std::array<std::vector<double>, PhaseCount> ms;
  std::vector<double> faults;
  std::size_t keys = 0;
  for (int r = 0; r < runs; ++r) {
    const std::optional<Sample> drawn = in_child(dir, load_and_draw);
    const std::optional<Sample> loaded = in_child(dir, load_in_turn);
    const std::optional<Sample> streamed = in_child(dir, stream_headwords);
    const std::optional<Sample> walked = in_child(dir, walk_headwords);
    if (!drawn || !loaded || !streamed || !walked || walked->keys != streamed->keys) {
      std::fprintf(stderr, "loading the data files of %s failed\n", dir.c_str());
      return 1;
    }
    ms[Decompression].push_back(loaded->ms[Decompression]);
    ms[HeadwordStream].push_back(streamed->ms[HeadwordStream]);
    ms[HeadwordWalk].push_back(walked->ms[HeadwordWalk]);
    ms[WordList].push_back(loaded->ms[WordList]);
    ms[FirstFrame].push_back(drawn->ms[FirstFrame]);
    faults.push_back(static_cast<double>(drawn->minor_faults));
    keys = streamed->keys;
  }
  std::printf("load phases of %s, %d runs, each in a fresh process\n", dir.c_str(), runs);
  for (std::size_t p = 0; p < PhaseCount; ++p) {
    const auto [lo, hi] = std::minmax_element(ms[p].begin(), ms[p].end());
    std::printf("  %-16s median %7.2f ms, min %7.2f ms, max %7.2f ms\n", PHASE_NAMES[p],
                median(ms[p]), *lo, *hi);
  }
  for (const Phase p : {HeadwordStream, HeadwordWalk}) {
    std::printf("  %s: %zu keys, %.1f ns per key (median)\n", PHASE_NAMES[p], keys,
                median(ms[p]) * 1e6 / static_cast<double>(std::max<std::size_t>(keys, 1)));
  }
  std::printf("  minor page faults to the first frame: median %.0f\n", median(faults));
  return 0;
}

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "model/layout_config.h"

namespace vortelo {

// The two places of "vortelo.toml", tried in this order for reading and for
// writing: beside the running executable (absent when its directory is
// unknown), then under ".config/vortelo" in the home directory.
struct LayoutPaths {
  std::optional<std::filesystem::path> beside_exe;
  std::filesystem::path under_home;
};

// The first location for an executable path; absent without a parent.
std::optional<std::filesystem::path> exe_layout_path(const std::filesystem::path& exe);
// The first location of the running process ("/proc/self/exe").
std::optional<std::filesystem::path> exe_layout_path();

// The second location for a value of "HOME" (null when unset). An unset or
// non-UTF-8 value stands for "."; an empty one is used as it is.
std::filesystem::path home_layout_path(const char* home);
// The second location for the process environment.
std::filesystem::path home_layout_path();

// Both locations of the running process.
LayoutPaths layout_paths();

// A file the program writes is under 100 bytes; a larger one than this is
// not taken as a layout at all.
inline constexpr std::size_t MAX_LAYOUT_FILE_SIZE = 64 * 1024;

// The whole file at `path` as text; absent when it cannot be read as a
// regular file, is larger than `MAX_LAYOUT_FILE_SIZE` or is not valid UTF-8.
std::optional<std::string> read_layout_text(const std::filesystem::path& path);

// The start-up reading: the first location whose file reads as text decides,
// even when its text is no valid layout; with neither, the defaults.
LayoutConfig read_layout_file(const LayoutPaths& paths);
LayoutConfig read_layout_file();

// Writes the layout beside the executable, else under the home directory
// (creating its missing directories). Each write goes to a temporary file
// renamed over the old one, so a failed write changes nothing; a symlink at
// a location counts as a failed write. Every failure is ignored.
void save_layout(const LayoutConfig& config, const LayoutPaths& paths);
void save_layout(const LayoutConfig& config);

}  // namespace vortelo

#include "app/layout_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "model/layout_text.h"
#include "term/output.h"
#include "text/utf8_validate.h"

namespace vortelo {

namespace {

constexpr std::string_view FILE_NAME = "vortelo.toml";

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so that a failed close (a lost write) can be seen.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// O_NONBLOCK keeps a FIFO or device at the path from stalling the program in
// open(); only regular files are then accepted.
bool is_regular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A new file beside `path` that no other save is using: the pid tells
// running programs apart, the attempt a file left by one that was killed.
Fd create_temporary(const std::filesystem::path& path, std::string& name) {
  const std::string stem = "." + path.filename().string() + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = (path.parent_path() / (stem + std::to_string(attempt))).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return Fd(fd);
  }
  return Fd(-1);
}

// Writes the whole text to a temporary file and renames it over `path`, so
// that a reader sees the old file or the new one, and a failed write leaves
// the old one as it was. A symlink or anything else that is no regular file
// at `path` is never written through or replaced: that is a failed write.
bool write_text_file(const std::filesystem::path& path, std::string_view text) {
  struct stat old {};
  const bool replacing = ::lstat(path.c_str(), &old) == 0;
  if (replacing ? !S_ISREG(old.st_mode) : errno != ENOENT) return false;
  std::string temporary;
  Fd fd = create_temporary(path, temporary);
  if (fd.get() < 0) return false;
  // The file keeps the permissions it was given; a new one has the usual.
  const bool written = (!replacing || ::fchmod(fd.get(), old.st_mode & 07777) == 0) &&
                       term::write_all(fd.get(), text) && fd.close() &&
                       ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) ::unlink(temporary.c_str());
  return written;
}

}  // namespace

std::optional<std::filesystem::path> exe_layout_path(const std::filesystem::path& exe) {
  const std::filesystem::path dir = exe.parent_path();
  if (dir.empty()) return std::nullopt;
  return dir / FILE_NAME;
}

std::optional<std::filesystem::path> exe_layout_path() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return exe_layout_path(exe);
}

std::filesystem::path home_layout_path(const char* home) {
  const bool usable = home != nullptr && is_utf8(std::string_view(home));
  const std::filesystem::path base = usable ? std::filesystem::path(home) : ".";
  return base / ".config/vortelo" / FILE_NAME;
}

std::filesystem::path home_layout_path() {
  return home_layout_path(std::getenv("HOME"));
}

LayoutPaths layout_paths() {
  return {exe_layout_path(), home_layout_path()};
}

std::optional<std::string> read_layout_text(const std::filesystem::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0 || !is_regular(fd.get())) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || st.st_size > static_cast<off_t>(MAX_LAYOUT_FILE_SIZE)) {
    return std::nullopt;
  }
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    // The file may grow while it is read.
    if (text.size() > MAX_LAYOUT_FILE_SIZE) return std::nullopt;
  }
  if (!is_utf8(text)) return std::nullopt;
  return text;
}

LayoutConfig read_layout_file(const LayoutPaths& paths) {
  std::optional<std::string> text;
  if (paths.beside_exe) text = read_layout_text(*paths.beside_exe);
  if (!text) text = read_layout_text(paths.under_home);
  if (!text) return LayoutConfig{};
  return load_layout(*text);
}

LayoutConfig read_layout_file() {
  return read_layout_file(layout_paths());
}

void save_layout(const LayoutConfig& config, const LayoutPaths& paths) {
  const std::string text = layout_file_text(config);
  if (paths.beside_exe && write_text_file(*paths.beside_exe, text)) return;
  const std::filesystem::path dir = paths.under_home.parent_path();
  if (!dir.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
  }
  write_text_file(paths.under_home, text);
}

void save_layout(const LayoutConfig& config) {
  save_layout(config, layout_paths());
}

}  // namespace vortelo

#include "term/raw_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "term/os_error.h"

namespace vortelo::term {

Result<RawMode> RawMode::enable() {
  int fd = STDIN_FILENO;
  bool owns = false;
  if (isatty(STDIN_FILENO) == 0) {
    fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(os_error("opening /dev/tty"));
    owns = true;
  }
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) {
    Error e(os_error("reading the terminal settings"));
    if (owns) ::close(fd);
    return std::unexpected(std::move(e));
  }
  termios raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    Error e(os_error("switching raw mode on"));
    if (owns) ::close(fd);
    return std::unexpected(std::move(e));
  }
  return RawMode(fd, owns, saved);
}

RawMode::RawMode(RawMode&& other) noexcept
    : fd_(other.fd_), owns_fd_(other.owns_fd_), active_(other.active_), saved_(other.saved_) {
  other.fd_ = -1;
  other.owns_fd_ = false;
  other.active_ = false;
}

RawMode& RawMode::operator=(RawMode&& other) noexcept {
  if (this != &other) {
    if (owns_fd_) ::close(fd_);
    fd_ = other.fd_;
    owns_fd_ = other.owns_fd_;
    active_ = other.active_;
    saved_ = other.saved_;
    other.fd_ = -1;
    other.owns_fd_ = false;
    other.active_ = false;
  }
  return *this;
}

RawMode::~RawMode() {
  if (owns_fd_) ::close(fd_);
}

Result<void> RawMode::disable() {
  if (!active_) return {};
  if (tcsetattr(fd_, TCSANOW, &saved_) != 0) return fail(os_error("switching raw mode off"));
  active_ = false;
  return {};
}

}  // namespace vortelo::term

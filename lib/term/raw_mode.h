#pragma once

#include <termios.h>

#include "error/error.h"

namespace vortelo::term {

// Raw mode on the terminal of standard input, or of "/dev/tty" when standard
// input is not one. Switching it off restores exactly the settings in force
// before. Dropping the value without `disable` leaves raw mode on (a failed
// start-up reports its error in raw mode); it only closes a "/dev/tty" it
// opened.
class RawMode {
 public:
  static Result<RawMode> enable();

  RawMode(RawMode&& other) noexcept;
  RawMode& operator=(RawMode&& other) noexcept;
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
  ~RawMode();

  // Restores the saved settings; again after success does nothing.
  Result<void> disable();
  bool active() const { return active_; }
  // The terminal in raw mode and its settings from before, for the signal
  // handlers that put it back.
  int fd() const { return fd_; }
  const termios& saved_settings() const { return saved_; }

 private:
  RawMode(int fd, bool owns_fd, const termios& saved) : fd_(fd), owns_fd_(owns_fd), saved_(saved) {}

  int fd_ = -1;
  bool owns_fd_ = false;
  bool active_ = true;
  termios saved_{};
};

}  // namespace vortelo::term

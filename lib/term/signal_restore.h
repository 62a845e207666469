#pragma once

#include <termios.h>

#include "error/error.h"

namespace vortelo::term {

// Failed writes are then errors to report (standard output read by a pipe
// whose reader quit, a file over the size limit) instead of signals that
// end the program with the terminal still in full-screen use.
void ignore_write_signals();

// While a value lives, the signals that end or stop the program put the
// terminal back first, as the normal exit does: the settings from before
// raw mode, mouse reporting off, the normal screen, the cursor shown.
//  - SIGTERM, SIGHUP, SIGINT, SIGQUIT: then the program ends of the signal.
//  - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: then the action that was in
//    force before (the default, or a sanitizer's report) takes over.
//  - SIGTSTP: then the program stops; when it is continued, raw mode, the
//    alternate screen and mouse reporting are switched on again (the event
//    source reports the continuation, so that everything is drawn again).
// Signals that were ignored when the program started stay ignored. The
// handlers use only async-signal-safe calls. One value at a time.
class SignalRestore {
 public:
  // `fd` is the terminal in raw mode, `saved` its settings from before.
  static Result<SignalRestore> install(int fd, const termios& saved);

  SignalRestore(SignalRestore&& other) noexcept : live_(other.live_) { other.live_ = false; }
  SignalRestore& operator=(SignalRestore&&) = delete;
  SignalRestore(const SignalRestore&) = delete;
  SignalRestore& operator=(const SignalRestore&) = delete;
  // Puts back the actions in force before.
  ~SignalRestore();

  // The terminal is being put back for good: a stop still restores it, but
  // the continuation no longer switches full-screen use on again.
  void ending();

 private:
  SignalRestore() = default;
  bool live_ = true;
};

// Writes `bytes` straight to the controlling terminal ("/dev/tty"), for when
// standard output is gone but the terminal still needs its modes switched
// off. Async-signal-safe; false when it could not be written.
bool write_to_terminal(std::string_view bytes);

}  // namespace vortelo::term

#include "term/signal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "term/os_error.h"
#include "term/output.h"

namespace vortelo::term {
namespace {

constexpr int FATAL_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                 SIGBUS,  SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t FATAL_COUNT = std::size(FATAL_SIGNALS);

// What the handlers need, and all they touch: a handler can reach nothing
// but file-scope state. Written before `g_armed` is set, and each previous
// action before its handler is installed.
struct SavedTerminal {
  int fd = -1;
  termios saved{};
  termios raw{};
  struct sigaction previous_fatal[FATAL_COUNT] {};
  bool caught_fatal[FATAL_COUNT]{};
  struct sigaction previous_stop {};
  bool caught_stop = false;
};
SavedTerminal g_terminal;
volatile sig_atomic_t g_armed = 0;
// Cleared once the terminal is being put back for good.
volatile sig_atomic_t g_resume = 0;

void restore_now() {
  ::tcsetattr(g_terminal.fd, TCSANOW, &g_terminal.saved);
  if (!write_all(STDOUT_FILENO, RESET_SCREEN_MODES)) write_to_terminal(RESET_SCREEN_MODES);
}

void on_fatal(int sig, siginfo_t* info, void*) {
  const int saved_errno = errno;
  if (g_armed) restore_now();
  for (std::size_t i = 0; i < FATAL_COUNT; ++i) {
    if (FATAL_SIGNALS[i] == sig) ::sigaction(sig, &g_terminal.previous_fatal[i], nullptr);
  }
  // A fault comes again on return and reaches that action with its own
  // details; any other signal is raised again, to be taken on return.
  const bool fault = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
  if (!fault || info == nullptr || info->si_code <= 0) ::raise(sig);
  errno = saved_errno;
}

void on_stop(int) {
  const int saved_errno = errno;
  if (g_armed) restore_now();
  // Stop as the default action does; the signal is blocked in here.
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  ::sigaction(SIGTSTP, &stop, &mine);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // Continued.
  ::sigprocmask(SIG_BLOCK, &only, nullptr);
  ::sigaction(SIGTSTP, &mine, nullptr);
  if (g_armed && g_resume) {
    ::tcsetattr(g_terminal.fd, TCSANOW, &g_terminal.raw);
    write_all(STDOUT_FILENO, ENTER_SCREEN_MODES);
  }
  errno = saved_errno;
}

// Installs `handler` for `sig` unless the signal is ignored; `caught` tells
// whether it was.
bool catch_signal(int sig, struct sigaction handler, struct sigaction& previous, bool& caught) {
  caught = false;
  if (::sigaction(sig, nullptr, &previous) != 0) return false;
  if (previous.sa_handler == SIG_IGN) return true;
  if (::sigaction(sig, &handler, nullptr) != 0) return false;
  caught = true;
  return true;
}

void uninstall() {
  g_armed = 0;
  g_resume = 0;
  for (std::size_t i = 0; i < FATAL_COUNT; ++i) {
    if (g_terminal.caught_fatal[i]) {
      ::sigaction(FATAL_SIGNALS[i], &g_terminal.previous_fatal[i], nullptr);
    }
    g_terminal.caught_fatal[i] = false;
  }
  if (g_terminal.caught_stop) ::sigaction(SIGTSTP, &g_terminal.previous_stop, nullptr);
  g_terminal.caught_stop = false;
}

}  // namespace

void ignore_write_signals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

Result<SignalRestore> SignalRestore::install(int fd, const termios& saved) {
  if (g_armed) return fail("the terminal is already guarded against signals");
  g_terminal.fd = fd;
  g_terminal.saved = saved;
  g_terminal.raw = saved;
  cfmakeraw(&g_terminal.raw);
  // Armed before the first handler is in place, so that none of them can
  // miss the restore.
  g_armed = 1;
  g_resume = 1;
  // The handler is taken with every other one of these signals blocked, so
  // that two of them never restore at once.
  sigset_t all;
  sigemptyset(&all);
  for (const int sig : FATAL_SIGNALS) sigaddset(&all, sig);
  sigaddset(&all, SIGTSTP);

  struct sigaction fatal {};
  fatal.sa_sigaction = on_fatal;
  fatal.sa_mask = all;
  fatal.sa_flags = SA_SIGINFO;
  for (std::size_t i = 0; i < FATAL_COUNT; ++i) {
    if (!catch_signal(FATAL_SIGNALS[i], fatal, g_terminal.previous_fatal[i],
                      g_terminal.caught_fatal[i])) {
      Error e(os_error("installing the signal handlers"));
      uninstall();
      return std::unexpected(std::move(e));
    }
  }
  struct sigaction stop {};
  stop.sa_handler = on_stop;
  stop.sa_mask = all;
  stop.sa_flags = SA_RESTART;
  if (!catch_signal(SIGTSTP, stop, g_terminal.previous_stop, g_terminal.caught_stop)) {
    Error e(os_error("installing the signal handlers"));
    uninstall();
    return std::unexpected(std::move(e));
  }
  return SignalRestore();
}

void SignalRestore::ending() {
  g_resume = 0;
}

SignalRestore::~SignalRestore() {
  if (live_) uninstall();
}

bool write_to_terminal(std::string_view bytes) {
  const int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write_all(fd, bytes);
  ::close(fd);
  return written;
}

}  // namespace vortelo::term

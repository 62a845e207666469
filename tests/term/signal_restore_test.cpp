#include "term/signal_restore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "term/output.h"

namespace vortelo::term {
namespace {

// A pseudo-terminal whose far end the test reads: the child program runs on
// its near end in raw mode, with standard output going there.
struct Pty {
  int master = -1;
  int slave = -1;
  termios cooked{};

  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
    EXPECT_EQ(::tcgetattr(slave, &cooked), 0);
  }
  ~Pty() {
    ::close(slave);
    ::close(master);
  }
  // What the child wrote, up to `until` or a quiet spell.
  std::string read_output(std::string_view until = {}) const {
    std::string out;
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 2000) > 0) {
      char buf[256];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
      if (!until.empty() && out.find(until) != std::string::npos) break;
    }
    return out;
  }
  bool settings_are(const termios& want) const {
    termios now{};
    return ::tcgetattr(slave, &now) == 0 && now.c_iflag == want.c_iflag &&
           now.c_oflag == want.c_oflag && now.c_lflag == want.c_lflag;
  }
};

termios raw_of(const termios& cooked) {
  termios raw = cooked;
  cfmakeraw(&raw);
  return raw;
}

// Forks a child that puts the terminal in raw mode, installs the restore and
// runs `body`; returns its pid.
pid_t start_child(const Pty& pty, const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  // A group of its own, which a stop may stop: one whose parent is in
  // another group of the session is never orphaned.
  ::setpgid(0, 0);
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  const termios raw = raw_of(pty.cooked);
  if (::tcsetattr(pty.slave, TCSANOW, &raw) != 0 || ::dup2(pty.slave, STDOUT_FILENO) < 0) {
    ::_exit(2);
  }
  auto restore = SignalRestore::install(pty.slave, pty.cooked);
  if (!restore) ::_exit(3);
  body();
  ::_exit(0);
}

TEST(SignalRestore, AnEndingSignalRestoresTheTerminalFirst) {
  struct Case {
    const char* name;
    std::function<void()> body;
    int signal;
    // A fault or an abort reaches the action from before, which a sanitizer
    // build makes its own report and failure status.
    bool sanitizer_may_report;
  };
  const Case cases[] = {
      {"SIGTERM", [] { ::raise(SIGTERM); }, SIGTERM, false},
      {"SIGHUP", [] { ::raise(SIGHUP); }, SIGHUP, false},
      {"SIGINT", [] { ::raise(SIGINT); }, SIGINT, false},
      {"SIGQUIT", [] { ::raise(SIGQUIT); }, SIGQUIT, false},
      // A write to a read-only page, which no sanitizer check stops first.
      {"a real fault",
       [] {
         void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         if (page == MAP_FAILED) ::_exit(4);
         *static_cast<volatile int*>(page) = 1;
       },
       SIGSEGV, true},
      {"abort", [] { std::abort(); }, SIGABRT, true},
  };
  for (const Case& c : cases) {
    Pty pty;
    const pid_t child = start_child(pty, c.body);
    ASSERT_GT(child, 0);
    const std::string output = pty.read_output(RESET_SCREEN_MODES);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child) << c.name;
    const bool by_signal = WIFSIGNALED(status) && WTERMSIG(status) == c.signal;
    const bool reported = c.sanitizer_may_report && WIFEXITED(status) && WEXITSTATUS(status) != 0;
    EXPECT_TRUE(by_signal || reported) << c.name << ": status " << status;
    EXPECT_NE(output.find(RESET_SCREEN_MODES), std::string::npos) << c.name;
    EXPECT_TRUE(pty.settings_are(pty.cooked)) << c.name;
  }
}

TEST(SignalRestore, AStopRestoresAndTheContinuationSwitchesBack) {
  Pty pty;
  const pid_t child = start_child(pty, [] {
    ::raise(SIGTSTP);
    write_all(STDOUT_FILENO, "back");
  });
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  EXPECT_EQ(pty.read_output(RESET_SCREEN_MODES), RESET_SCREEN_MODES);
  EXPECT_TRUE(pty.settings_are(pty.cooked));

  ASSERT_EQ(::kill(child, SIGCONT), 0);
  EXPECT_EQ(pty.read_output("back"), std::string(ENTER_SCREEN_MODES) + "back");
  EXPECT_TRUE(pty.settings_are(raw_of(pty.cooked)));
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
}  // namespace vortelo::term

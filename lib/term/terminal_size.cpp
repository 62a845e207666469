#include "term/terminal_size.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

extern char** environ;

namespace vortelo::term {
namespace {

std::optional<Size> window_size(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return std::nullopt;
  return Size{ws.ws_col, ws.ws_row};
}

std::optional<Size> dev_tty_size() {
  const int fd = ::open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  const std::optional<Size> size = window_size(fd);
  ::close(fd);
  return size;
}

// Runs "tput <what>" with no input and reads the number it prints.
std::optional<std::uint16_t> tput(const char* what) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char name[] = "tput";
  std::string arg(what);
  char* argv[] = {name, arg.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "tput", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);

  std::string out;
  if (spawned == 0) {
    char chunk[64];
    for (;;) {
      const ssize_t n = ::read(pipe_fds[0], chunk, sizeof chunk);
      if (n > 0) {
        // A size is a few digits; more output than this is not one.
        if (out.size() < 64) out.append(chunk, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      break;
    }
  }
  ::close(pipe_fds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;

  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) {
    out.pop_back();
  }
  if (out.empty() || out.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : out) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value == 0 || value > UINT16_MAX) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

Result<Size> terminal_size() {
  if (const auto size = dev_tty_size()) return *size;
  if (const auto size = window_size(STDOUT_FILENO)) return *size;
  const auto cols = tput("cols");
  const auto rows = cols ? tput("lines") : std::nullopt;
  if (cols && rows) return Size{*cols, *rows};
  return fail("could not get the terminal size");
}

}  // namespace vortelo::term

#include "term/event_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>

#include "term/os_error.h"
#include "term/terminal_size.h"

namespace vortelo::term {
namespace {

// The write end of the wake-up socket pair. A signal handler can reach
// nothing else, so this one descriptor lives at file scope.
volatile std::sig_atomic_t g_wake_fd = -1;

// What woke the wait, one byte each.
constexpr char RESIZED = 1;
constexpr char CONTINUED = 2;

void wake(char why) {
  const int saved = errno;
  const int fd = g_wake_fd;
  if (fd >= 0) {
    // A full socket already holds thousands of unread wake-ups.
    [[maybe_unused]] const ssize_t n = ::write(fd, &why, 1);
  }
  errno = saved;
}

void on_window_change(int) {
  wake(RESIZED);
}

void on_continue(int) {
  wake(CONTINUED);
}

}  // namespace

Result<EventSource> EventSource::open() {
  if (isatty(STDIN_FILENO) != 0) return start(STDIN_FILENO, false);
  const int fd = ::open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(os_error("opening /dev/tty"));
  return start(fd, true);
}

Result<EventSource> EventSource::open_fd(int input_fd) {
  return start(input_fd, false);
}

Result<EventSource> EventSource::start(int input_fd, bool owns_input) {
  const auto give_up = [&](const char* what) {
    Error e(os_error(what));
    if (owns_input) ::close(input_fd);
    return std::unexpected(std::move(e));
  };
  if (g_wake_fd >= 0) {
    if (owns_input) ::close(input_fd);
    return fail("terminal events are already being read");
  }
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) {
    return give_up("creating the wake-up socket pair");
  }
  EventSource source(input_fd, owns_input, pair[0], pair[1]);
  g_wake_fd = pair[1];
  struct sigaction action {};
  action.sa_handler = on_window_change;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction continued = action;
  continued.sa_handler = on_continue;
  if (::sigaction(SIGWINCH, &action, &source.previous_winch_) != 0 ||
      ::sigaction(SIGCONT, &continued, &source.previous_cont_) != 0) {
    Error e(os_error("installing the SIGWINCH and SIGCONT handlers"));
    ::sigaction(SIGWINCH, &source.previous_winch_, nullptr);
    g_wake_fd = -1;
    ::close(pair[0]);
    ::close(pair[1]);
    source.wake_read_fd_ = source.wake_write_fd_ = -1;
    return std::unexpected(std::move(e));
  }
  return source;
}

EventSource::EventSource(EventSource&& other) noexcept
    : input_fd_(other.input_fd_),
      owns_input_(other.owns_input_),
      wake_read_fd_(other.wake_read_fd_),
      wake_write_fd_(other.wake_write_fd_),
      previous_winch_(other.previous_winch_),
      previous_cont_(other.previous_cont_),
      decoder_(std::move(other.decoder_)),
      queue_(std::move(other.queue_)),
      settle_at_(other.settle_at_) {
  other.input_fd_ = -1;
  other.owns_input_ = false;
  other.wake_read_fd_ = -1;
  other.wake_write_fd_ = -1;
}

EventSource::~EventSource() {
  release();
}

void EventSource::release() {
  if (wake_read_fd_ >= 0) {
    ::sigaction(SIGWINCH, &previous_winch_, nullptr);
    ::sigaction(SIGCONT, &previous_cont_, nullptr);
    g_wake_fd = -1;
    ::close(wake_read_fd_);
    ::close(wake_write_fd_);
    wake_read_fd_ = wake_write_fd_ = -1;
  }
  if (owns_input_ && input_fd_ >= 0) ::close(input_fd_);
  input_fd_ = -1;
}

Result<bool> EventSource::wait_once(std::chrono::steady_clock::time_point deadline) {
  using std::chrono::steady_clock;
  const steady_clock::time_point until =
      decoder_.pending() ? std::min(deadline, settle_at_) : deadline;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - steady_clock::now());
  const int wait_ms = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 86'400'000));

  pollfd fds[2] = {{input_fd_, POLLIN, 0}, {wake_read_fd_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, wait_ms);
  if (ready < 0) {
    if (errno == EINTR) return true;
    return fail(os_error("waiting for terminal input"));
  }
  if (fds[1].revents & POLLIN) {
    bool resized = false;
    bool continued = false;
    char drain[64];
    ssize_t got = 0;
    while ((got = ::read(wake_read_fd_, drain, sizeof drain)) > 0) {
      const std::string_view why(drain, static_cast<std::size_t>(got));
      resized = resized || why.find(RESIZED) != std::string_view::npos;
      continued = continued || why.find(CONTINUED) != std::string_view::npos;
    }
    if (continued) queue_.push_back(ContinuedEvent{});
    // The size is asked afresh, so several signals give one event of the
    // latest size.
    if (resized) {
      if (const auto size = terminal_size()) queue_.push_back(ResizeEvent{size->cols, size->rows});
    }
  }
  if (fds[0].revents & POLLNVAL) return fail("waiting for terminal input: bad descriptor");
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char bytes[4096];
    const ssize_t n = ::read(input_fd_, bytes, sizeof bytes);
    if (n == 0) return fail("reading terminal input: end of input");
    if (n < 0) {
      if (errno != EINTR && errno != EAGAIN) return fail(os_error("reading terminal input"));
    } else {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)));
      if (decoder_.pending()) settle_at_ = steady_clock::now() + SETTLE_DELAY;
    }
  }
  if (decoder_.pending() && steady_clock::now() >= settle_at_) decoder_.settle();
  while (decoder_.has_event()) queue_.push_back(decoder_.pop());
  return steady_clock::now() < deadline;
}

Result<bool> EventSource::poll(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (!queue_.empty()) return true;
    const Result<bool> more = wait_once(deadline);
    if (!more) return std::unexpected(more.error());
    if (!*more && queue_.empty()) return false;
  }
}

Result<Event> EventSource::read() {
  for (;;) {
    const Result<bool> ready = poll(std::chrono::hours(24));
    if (!ready) return std::unexpected(ready.error());
    if (*ready) {
      Event e = std::move(queue_.front());
      queue_.pop_front();
      return e;
    }
  }
}

}  // namespace vortelo::term

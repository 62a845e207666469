#pragma once

#include <signal.h>

#include <chrono>
#include <deque>

#include "error/error.h"
#include "term/event.h"
#include "term/input_decoder.h"

namespace vortelo::term {

// Terminal input and window-size changes as events. Input comes from
// standard input when it is a terminal, else from "/dev/tty". A SIGWINCH
// handler wakes the wait through a socket pair and each change arrives as a
// resize event with the new size; a SIGCONT handler does the same for a
// continuation after a stop, which arrives as a `ContinuedEvent`. One source
// can be open at a time.
class EventSource {
 public:
  static Result<EventSource> open();
  // Reads `input_fd`, which the caller keeps open and closes.
  static Result<EventSource> open_fd(int input_fd);

  EventSource(EventSource&& other) noexcept;
  EventSource& operator=(EventSource&& other) = delete;
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;
  ~EventSource();

  // Waits up to `timeout` for an event; true when one can be read.
  Result<bool> poll(std::chrono::milliseconds timeout);
  // The next event, waiting as long as it takes.
  Result<Event> read();
  // Events already read and decoded wait to be taken; asks nothing of the
  // terminal. They are those of one read at most, as more input is read
  // only once all are taken.
  bool has_queued() const { return !queue_.empty(); }

  // How long a held ESC or unfinished sequence waits for the rest.
  static constexpr std::chrono::milliseconds SETTLE_DELAY{50};

 private:
  EventSource(int input_fd, bool owns_input, int wake_read_fd, int wake_write_fd)
      : input_fd_(input_fd),
        owns_input_(owns_input),
        wake_read_fd_(wake_read_fd),
        wake_write_fd_(wake_write_fd) {}
  static Result<EventSource> start(int input_fd, bool owns_input);
  void release();
  // One wait on the descriptors; false when the deadline passed with
  // nothing to read.
  Result<bool> wait_once(std::chrono::steady_clock::time_point deadline);

  int input_fd_ = -1;
  bool owns_input_ = false;
  int wake_read_fd_ = -1;
  int wake_write_fd_ = -1;
  struct sigaction previous_winch_ {};
  struct sigaction previous_cont_ {};
  InputDecoder decoder_;
  // Decoded and resize events in the order they came.
  std::deque<Event> queue_;
  // When the held bytes are settled if nothing more comes.
  std::chrono::steady_clock::time_point settle_at_{};
};

}  // namespace vortelo::term

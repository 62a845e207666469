#include "term/event_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string_view>

namespace vortelo::term {
namespace {

using namespace std::chrono_literals;

// An event source over the read end of a pipe, and its write end.
struct PipeInput {
  int fds[2] = {-1, -1};
  PipeInput() { EXPECT_EQ(::pipe(fds), 0); }
  ~PipeInput() {
    for (const int fd : fds) {
      if (fd >= 0) ::close(fd);
    }
  }
  void send(std::string_view bytes) const {
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
};

TEST(EventSource, TimesOutWithNothingAndThenReadsWhatCame) {
  PipeInput in;
  auto source = EventSource::open_fd(in.fds[0]);
  ASSERT_TRUE(source.has_value()) << source.error().message();
  const auto start = std::chrono::steady_clock::now();
  auto ready = source->poll(30ms);
  ASSERT_TRUE(ready.has_value());
  EXPECT_FALSE(*ready);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);

  in.send("a\x1b[1;5A");
  ready = source->poll(1s);
  ASSERT_TRUE(ready.has_value() && *ready);
  EXPECT_EQ(describe(*source->read()), "key 'a'");
  EXPECT_EQ(describe(*source->read()), "key Ctrl+Up");
  EXPECT_FALSE(*source->poll(0ms));
}

TEST(EventSource, AContinuationAfterAStopIsAnEvent) {
  PipeInput in;
  auto source = EventSource::open_fd(in.fds[0]);
  ASSERT_TRUE(source.has_value());
  in.send("a");
  ASSERT_TRUE(*source->poll(1s));
  EXPECT_EQ(describe(*source->read()), "key 'a'");
  // A running process may be sent SIGCONT: it is caught all the same.
  ASSERT_EQ(::raise(SIGCONT), 0);
  ASSERT_TRUE(*source->poll(1s));
  EXPECT_EQ(describe(*source->read()), "continued");
  EXPECT_FALSE(*source->poll(0ms));
}

TEST(EventSource, ALoneEscIsSettledAfterAShortQuiet) {
  PipeInput in;
  auto source = EventSource::open_fd(in.fds[0]);
  ASSERT_TRUE(source.has_value());
  in.send("\x1b");
  const auto start = std::chrono::steady_clock::now();
  auto ready = source->poll(5s);
  ASSERT_TRUE(ready.has_value() && *ready);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(describe(*source->read()), "key Esc");
}

TEST(EventSource, ASequenceSplitAcrossWritesIsOneEvent) {
  PipeInput in;
  auto source = EventSource::open_fd(in.fds[0]);
  ASSERT_TRUE(source.has_value());
  in.send("\x1b[<0;5");
  EXPECT_FALSE(*source->poll(10ms));
  in.send(";6M");
  ASSERT_TRUE(*source->poll(1s));
  EXPECT_EQ(describe(*source->read()), "mouse Down Left 4,5");
}

TEST(EventSource, OnlyOneSourceAtATimeAndClosedInputIsAnError) {
  PipeInput in;
  {
    auto first = EventSource::open_fd(in.fds[0]);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(EventSource::open_fd(in.fds[0]).has_value());
    ::close(in.fds[1]);
    in.fds[1] = -1;
    const auto r = first->poll(1s);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().message(), "reading terminal input: end of input");
  }
  // Released: a new one may open.
  EXPECT_TRUE(EventSource::open_fd(in.fds[0]).has_value());
}

}  // namespace
}  // namespace vortelo::term

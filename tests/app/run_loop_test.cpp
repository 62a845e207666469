#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/event_loop.h"
#include "tests/support/fixture_dictionary.h"

namespace vortelo {
namespace {

using namespace std::chrono_literals;

// The loop over a pipe of terminal input and a recorded 100 x 40 screen:
// each draw ends in exactly one flush, so the flushes count the frames.
class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dict = test::load_fixture_dictionary({
        .headwords = {{"kala", {{"noun", {"fish"}}}}, {"kissa", {{"noun", {"cat"}}}}},
        .forms = {{"kalat", {"kala"}}},
        .pos_names = {},
    });
    ASSERT_TRUE(dict) << dict.error().report();
    files_ = std::move(dict->files);
    state_.emplace(std::move(dict->glosses), std::move(dict->morph), LayoutConfig{});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    input_ = fds[0];
    writer_ = fds[1];
  }

  void TearDown() override {
    close_input();
    ::close(input_);
  }

  void send(std::string_view bytes) {
    ASSERT_EQ(::write(writer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void close_input() {
    if (writer_ >= 0) ::close(writer_);
    writer_ = -1;
  }

  Result<void> run(bool fail_writes = false) {
    term::TerminalOutput output{
        .write = [fail_writes](std::string_view) -> Result<void> {
          if (fail_writes) return fail("writing to the terminal: broken pipe");
          return {};
        },
        .flush = [this]() -> Result<void> {
          ++flushes_;
          // Input to come after this frame, so that it is read on its own.
          if (const auto next = after_frame_.find(flushes_); next != after_frame_.end()) {
            send(next->second);
          }
          return {};
        },
        .size = []() -> Result<term::Size> {
          return term::Size{100, 40};
        },
    };
    auto terminal = term::Terminal::create(std::move(output), false);
    if (!terminal) return std::unexpected(terminal.error());
    auto events = term::EventSource::open_fd(input_);
    if (!events) return std::unexpected(events.error());
    auto result = run_loop(*terminal, *events, *state_, view_,
                           [this](const LayoutConfig& config) { saved_.push_back(config); });
    // Counted before the terminal object goes, which shows the cursor again.
    frames_ = flushes_;
    return result;
  }

  DataFiles files_;
  std::optional<AppState> state_;
  ViewCache view_;
  std::vector<LayoutConfig> saved_;
  std::map<int, std::string> after_frame_;
  int flushes_ = 0;
  int frames_ = 0;
  int input_ = -1;
  int writer_ = -1;
};

TEST_F(RunLoopTest, DrawsOnceAtStartAndAfterEachAppliedAction) {
  // Each group is read on its own, after the frame before it: two letters;
  // Ctrl+X (no action), a press on the column divider (no draw), a drag step
  // (draw) and the release (no draw, saves); then Esc.
  send("k");
  after_frame_ = {
      {2, "a"},
      {3, "\x18\x1b[<0;41;11M\x1b[<32;60;11M\x1b[<0;60;11m"},
      {4, "\x1b"},
  };
  ASSERT_TRUE(run());
  EXPECT_EQ(frames_, 4);
  EXPECT_EQ(state_->query, "ka");
  EXPECT_EQ(state_->current_word, "kala");
  ASSERT_EQ(saved_.size(), 1u);
  EXPECT_EQ(saved_[0], (LayoutConfig{60, 60}));
}

// A paste comes as many key presses in few reads: drawing after each would
// make a long paste take minutes.
TEST_F(RunLoopTest, EventsReadTogetherDrawOnce) {
  send("kala\x1b[<0;5;5M\x1b[<0;5;5m");
  after_frame_ = {{2, "\x1b"}};
  ASSERT_TRUE(run());
  EXPECT_EQ(frames_, 2);
  EXPECT_EQ(state_->query, "kala");
}

TEST_F(RunLoopTest, TimeOutsDrawNothing) {
  std::thread late([this] {
    std::this_thread::sleep_for(600ms);  // more than two waits of the loop
    send("\x1b");
  });
  const auto ok = run();
  late.join();
  ASSERT_TRUE(ok);
  EXPECT_EQ(frames_, 1);
}

TEST_F(RunLoopTest, ReadFailureEndsTheLoopWithItsError) {
  send("k");
  close_input();
  const auto result = run();
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().report().find("end of input"), std::string::npos)
      << result.error().report();
  EXPECT_EQ(state_->query, "k");
}

TEST_F(RunLoopTest, DrawFailureEndsTheLoopWithItsError) {
  send("k");
  const auto result = run(true);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().report(), "writing to the terminal: broken pipe");
  EXPECT_EQ(state_->query, "");
}

}  // namespace
}  // namespace vortelo

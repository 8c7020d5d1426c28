// The event pump on a pipe instead of a terminal: bytes, signals and deadlines each end a wait
// with what happened, and nothing else does.
#include "terminal/EventPump.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace ironmaw {
namespace {

using Input = EventPump::Input;

class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(input_), 0); }
  void TearDown() override {
    close(input_[0]);
    if (input_[1] >= 0) close(input_[1]);
  }
  int input_[2] = {-1, -1};
};

TEST_F(EventPumpTest, BytesSignalsAndDeadlinesEachEndAWait) {
  EventPump pump(input_[0]);
  // Nothing there: the deadline ends the wait with nothing.
  EventPump::Events events = pump.Wait(Clock::now(), Input::kRead);
  EXPECT_TRUE(events.input.empty());
  EXPECT_FALSE(events.resized || events.resumed || events.closed);

  ASSERT_EQ(write(input_[1], "\x1bOP", 3), 3);
  events = pump.Wait(std::nullopt, Input::kRead);
  EXPECT_EQ(events.input, "\x1bOP");

  // A signal that arrived while nobody waited is not lost; both at once are both told.
  raise(SIGWINCH);
  raise(SIGCONT);
  events = pump.Wait(std::nullopt, Input::kRead);
  EXPECT_TRUE(events.resized);
  EXPECT_TRUE(events.resumed);
  EXPECT_TRUE(events.input.empty());

  // Without reading the terminal, its bytes stay for later; watched, they end the wait at
  // once and are told, ignored they are not.
  ASSERT_EQ(write(input_[1], "x", 1), 1);
  events = pump.Wait(Clock::now() + std::chrono::milliseconds(5), Input::kIgnore);
  EXPECT_TRUE(events.input.empty());
  EXPECT_FALSE(events.inputWaiting);
  events = pump.Wait(std::nullopt, Input::kWatch);
  EXPECT_TRUE(events.input.empty());
  EXPECT_TRUE(events.inputWaiting);
  events = pump.Wait(std::nullopt, Input::kRead);
  EXPECT_EQ(events.input, "x");

  // The other end closed: the terminal is gone.
  close(input_[1]);
  input_[1] = -1;
  events = pump.Wait(std::nullopt, Input::kRead);
  ASSERT_TRUE(events.closed.has_value());
  EXPECT_EQ(*events.closed, "ironmaw: the terminal has closed");
}

TEST_F(EventPumpTest, TheSignalActionsFoundAreBackAfterwards) {
  struct sigaction before {};
  sigaction(SIGWINCH, nullptr, &before);
  { EventPump pump(input_[0]); }
  struct sigaction after {};
  sigaction(SIGWINCH, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  // An ignored SIGTSTP (a program started from a shell without job control) stays ignored.
  signal(SIGTSTP, SIG_IGN);
  {
    EventPump pump(input_[0]);
    struct sigaction now {};
    sigaction(SIGTSTP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  }
  signal(SIGTSTP, SIG_DFL);
}

}  // namespace
}  // namespace ironmaw

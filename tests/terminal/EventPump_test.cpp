// The event pump, mostly on a pipe instead of a terminal: bytes, signals and deadlines each end
// a wait with what happened, and nothing else does; on a terminal, a read never blocks.
#include "terminal/EventPump.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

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

// The terminal driver flushes its input on Ctrl-Z between the poll that saw a reply waiting and
// the read: the read must then come back empty, not wait for the next key (the program would
// hang after "fg", showing nothing). And the shell's description of the terminal stays
// blocking, as it finds it after a stop or a crash.
TEST(EventPumpReader, ATerminalIsReadWithoutBlockingAndTheSharedDescriptionIsLeftAlone) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  const int sharedFlags = fcntl(slave, F_GETFL);
  const int reader = OpenOwnReader(slave);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(fcntl(reader, F_GETFL) & O_NONBLOCK);  // else the read below would hang the test
  EXPECT_EQ(fcntl(slave, F_GETFL), sharedFlags);
  EXPECT_FALSE(sharedFlags & O_NONBLOCK);

  // A reply comes and is flushed before it is read.
  ASSERT_EQ(write(master, "\x1b[?62c", 7), 7);
  pollfd ready{reader, POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 1000), 1);
  tcflush(slave, TCIFLUSH);
  char byte = 0;
  EXPECT_EQ(read(reader, &byte, 1), -1);
  EXPECT_EQ(errno, EAGAIN);

  // The pump reads through such a reader: keys still come, and a flushed queue ends a wait
  // with nothing rather than a closed terminal.
  {
    EventPump pump(slave);
    ASSERT_EQ(write(master, "k", 1), 1);
    EXPECT_EQ(pump.Wait(std::nullopt, Input::kRead).input, "k");
    EXPECT_EQ(fcntl(slave, F_GETFL), sharedFlags);
  }
  close(reader);
  close(master);
  close(slave);
}

}  // namespace
}  // namespace ironmaw

// The terminal's state and its restore, without the program: the bytes that enter and leave
// the program's state, its settings, and a child process that takes a pseudo-terminal and is
// then ended by each signal whose default action ends a process. Afterwards the settings are
// those found, everything entered has been undone (CAN first), and the child ended by that
// same signal.
#include "terminal/TerminalState.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "support/PtyTerminal.h"
#include "terminal/GraphicsQuery.h"
#include "terminal/PictureEncoding.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw {
namespace {

using testing::SameSettings;

TEST(TerminalState, WhatIsEnteredIsUndoneInTheRightOrder) {
  const TerminalCaps x = LoadTerminalCaps("xterm-256color", nullptr);
  const TerminalCaps linux = LoadTerminalCaps("linux", nullptr);  // no alternate screen
  const std::string kCan = "\x18";
  const std::string kDelete = KittyDeletePicture(kKittyImageId);
  const std::string kPush = kPushKittyKeyboard;
  const std::string kPop = kPopKittyKeyboard;
  struct Case {
    const char* what;
    const TerminalCaps& caps;
    TerminalModes modes;
    std::string enter;
    std::string restore;
  };
  const std::string xStart = x.resetAttributes + x.clearScreen;
  const Case cases[] = {
      {"xterm",
       x,
       {},
       x.enterFullScreen + x.hideCursor + xStart,
       kCan + x.resetAttributes + x.exitFullScreen + x.showCursor},
      // The keyboard mode is pushed on the alternate screen and popped before leaving it.
      {"xterm with a kitty picture and the keyboard mode", x,
       TerminalModes{.kittyPicture = true, .kittyKeyboard = true},
       x.enterFullScreen + kPush + x.hideCursor + xStart,
       kCan + kDelete + kPop + x.resetAttributes + x.exitFullScreen + x.showCursor},
      {"auto-wrap switched off", x, TerminalModes{.noWrap = true},
       x.enterFullScreen + x.hideCursor + x.disableAutoWrap + xStart,
       kCan + x.resetAttributes + x.enableAutoWrap + x.exitFullScreen + x.showCursor},
      // Without an alternate screen a cleared one is left behind.
      {"linux",
       linux,
       {},
       linux.hideCursor + linux.resetAttributes + linux.clearScreen,
       kCan + linux.resetAttributes + linux.clearScreen + linux.showCursor},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(::testing::PrintToString(EnterBytes(c.caps, c.modes)),
              ::testing::PrintToString(c.enter))
        << c.what;
    EXPECT_EQ(::testing::PrintToString(RestoreBytes(c.caps, c.modes)),
              ::testing::PrintToString(c.restore))
        << c.what;
  }
  EXPECT_TRUE(linux.exitFullScreen.empty());
  EXPECT_EQ(x.exitFullScreen.rfind("\x1b[?1049l", 0), 0u);
  EXPECT_FALSE(NeedsNoWrap(x));  // it has the newline glitch
}

TEST(TerminalState, ProgramSettingsAreRawButKeepTheSignalKeys) {
  termios cooked{};
  cooked.c_iflag = ICRNL | IXON | BRKINT;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_lflag = ECHO | ICANON | ISIG | IEXTEN;
  cooked.c_cflag = CS7 | PARENB | CREAD;
  cooked.c_cc[VINTR] = 3;
  const termios raw = ProgramSettings(cooked);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | BRKINT), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_lflag, static_cast<tcflag_t>(ISIG));
  EXPECT_EQ(raw.c_cflag, static_cast<tcflag_t>(CS8 | CREAD));
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  EXPECT_EQ(raw.c_cc[VINTR], 3);
}

TEST(TerminalState, TheSignalsThatEndAProcess) {
  const std::vector<int>& list = SignalsThatEndTheProcess();
  auto has = [&](int signal) { return std::find(list.begin(), list.end(), signal) != list.end(); };
  for (int signal :
       {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP,  SIGABRT,      SIGBUS,  SIGFPE,    SIGUSR1,
        SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM,  SIGXCPU,      SIGXFSZ, SIGVTALRM, SIGPROF,
        SIGIO,   SIGSYS,  SIGSTKFLT, SIGPWR,  SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
    EXPECT_TRUE(has(signal)) << strsignal(signal);
  }
  // Those that stop, continue, are ignored by default, or cannot be caught.
  for (int signal :
       {SIGTSTP, SIGTTIN, SIGTTOU, SIGSTOP, SIGCONT, SIGCHLD, SIGWINCH, SIGURG, SIGKILL}) {
    EXPECT_FALSE(has(signal)) << strsignal(signal);
  }
}

// A child takes the slave side of a new pseudo-terminal (its output goes into a pipe, so that
// every byte can be checked), enters the program's state and raises `signal`, with the signal
// ignored beforehand when `ignored`. Returns the child's wait status and its output.
struct ChildRun {
  int status = 0;
  std::string output;
  bool settingsRestored = false;
};

ChildRun RunChild(const TerminalCaps& caps, int signal, bool ignored) {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty";
  termios before{};
  tcgetattr(slave, &before);
  int out[2];
  if (pipe(out) != 0) ADD_FAILURE() << "pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the fault signals leave no core files behind
    if (ignored) ::signal(signal, SIG_IGN);
    {
      TerminalState state(slave, out[1], caps, TerminalModes{.kittyPicture = true});
      state.Enter();
      raise(signal);
    }
    _exit(0);
  }
  close(out[1]);
  ChildRun run;
  char bytes[4096];
  for (ssize_t count; (count = read(out[0], bytes, sizeof bytes)) > 0;) {
    run.output.append(bytes, static_cast<std::size_t>(count));
  }
  waitpid(child, &run.status, 0);
  termios after{};
  tcgetattr(slave, &after);
  run.settingsRestored = SameSettings(after, before);
  close(out[0]);
  close(slave);
  close(master);
  return run;
}

TEST(TerminalState, EverySignalThatEndsTheProcessRestoresFirstAndEndsItAlike) {
  const TerminalCaps caps = LoadTerminalCaps("xterm-256color", nullptr);
  const TerminalModes modes{.kittyPicture = true};
  const std::string expected = EnterBytes(caps, modes) + RestoreBytes(caps, modes);
  for (int signal : SignalsThatEndTheProcess()) {
    SCOPED_TRACE(strsignal(signal));
    const ChildRun run = RunChild(caps, signal, false);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << "status " << run.status;
    EXPECT_EQ(WTERMSIG(run.status), signal);
    EXPECT_EQ(::testing::PrintToString(run.output), ::testing::PrintToString(expected));
    EXPECT_TRUE(run.settingsRestored);
  }
}

TEST(TerminalState, ASignalIgnoredAtStartStaysIgnored) {
  const TerminalCaps caps = LoadTerminalCaps("xterm-256color", nullptr);
  const TerminalModes modes{.kittyPicture = true};
  for (int signal : {SIGHUP, SIGINT, SIGPIPE, SIGUSR1, SIGALRM, SIGRTMIN}) {
    SCOPED_TRACE(strsignal(signal));
    const ChildRun run = RunChild(caps, signal, true);
    // The signal did nothing; the restore came at the end, once.
    ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.output, EnterBytes(caps, modes) + RestoreBytes(caps, modes));
    EXPECT_TRUE(run.settingsRestored);
  }
}

TEST(TerminalState, TheKeyboardModeIsPushedAtOnceAndPoppedOnTheWayOut) {
  const TerminalCaps caps = LoadTerminalCaps("xterm-256color", nullptr);
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  {
    TerminalState state(slave, out[1], caps, {});
    EXPECT_FALSE(TerminalState::Active());
    EXPECT_EQ(state.Enter(), 0);
    EXPECT_TRUE(TerminalState::Active());
    EXPECT_EQ(state.SetModes(TerminalModes{.kittyKeyboard = true}), 0);
    // A second taker is refused while the first holds the terminal.
    EXPECT_THROW(TerminalState(slave, out[1], caps, {}), std::logic_error);
  }
  EXPECT_FALSE(TerminalState::Active());
  close(out[1]);
  std::string output;
  char bytes[4096];
  for (ssize_t count; (count = read(out[0], bytes, sizeof bytes)) > 0;) {
    output.append(bytes, static_cast<std::size_t>(count));
  }
  EXPECT_EQ(output, EnterBytes(caps, {}) + kPushKittyKeyboard +
                        RestoreBytes(caps, TerminalModes{.kittyKeyboard = true}));
  close(out[0]);
  close(slave);
  close(master);
}

// The keys that raise signals are the terminal's own (here Ctrl-C, Ctrl-Y for quit, and no
// suspend key at all): a disabled one matches no key, not even NUL.
TEST(TerminalState, TheSignalKeysAreTheTerminals) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios settings{};
  ASSERT_EQ(tcgetattr(slave, &settings), 0);
  settings.c_cc[VINTR] = 0x03;
  settings.c_cc[VQUIT] = 0x19;
  settings.c_cc[VSUSP] = _POSIX_VDISABLE;
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &settings), 0);
  {
    const TerminalState state(slave, master, LoadTerminalCaps("xterm-256color", nullptr), {});
    EXPECT_EQ(state.SignalOfCharacter('\x03'), SIGINT);
    EXPECT_EQ(state.SignalOfCharacter('\x19'), SIGQUIT);
    for (char ch : {'\x1a', '\x1c', '\0', 'c'}) EXPECT_EQ(state.SignalOfCharacter(ch), 0) << +ch;
  }
  close(slave);
  close(master);
}

}  // namespace
}  // namespace ironmaw

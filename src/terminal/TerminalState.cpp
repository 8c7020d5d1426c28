#include "terminal/TerminalState.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "terminal/GraphicsQuery.h"
#include "terminal/PictureEncoding.h"
#include "terminal/TerminalError.h"

namespace ironmaw {
namespace {

// What the restore needs, for the signal handlers: filled in before any handler is installed,
// and read in them only through async-signal-safe calls (write, poll, tcsetattr, sigprocmask,
// sigaction, raise).
constexpr std::size_t kMaxRestoreBytes = 512;

struct RestoreRecord {
  int inFd = STDIN_FILENO;
  int outFd = STDOUT_FILENO;
  termios saved{};
  char bytes[kMaxRestoreBytes] = {};
  std::size_t length = 0;
  std::atomic<int> active{0};  // 1 while the terminal is in the program's state
};

RestoreRecord record;
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<bool> taken{false};

// A stack for the handlers, so that a stack overflow still restores the terminal.
alignas(16) char alternateStack[64 * 1024];

void RestoreAtExit() {
  TerminalState::Restore();
}

// Restore the terminal, then let the signal end the process as it would have, so that the
// parent sees the real cause (a shell reports 128 + the signal).
void OnSignalThatEnds(int signal) {
  TerminalState::Restore();
  // SA_RESETHAND has put back the default action and SA_NODEFER leaves the signal unblocked,
  // so raising it again ends the process here.
  raise(signal);
}

// Faults of the program itself: ignoring them does not stop the kernel from ending it.
bool HardwareFault(int signal) {
  return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
}

void SetRecordBytes(const std::string& bytes) {
  // The handlers read these bytes: they are changed with every signal held off.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  const std::size_t length = std::min(bytes.size(), kMaxRestoreBytes);
  std::memcpy(record.bytes, bytes.data(), length);
  record.length = length;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

bool NeedsNoWrap(const TerminalCaps& caps) {
  return caps.autoMargins && !caps.newlineGlitch && !caps.disableAutoWrap.empty();
}

std::string SizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

std::string EnterBytes(const TerminalCaps& caps, const TerminalModes& modes) {
  // The keyboard mode is pushed on the alternate screen: kitty keeps one stack per screen.
  const bool grown = modes.grownRows > 0 && modes.grownColumns > 0;
  return (grown ? SizeRequest(modes.grownRows, modes.grownColumns) : "") + caps.enterFullScreen +
         (modes.kittyKeyboard ? kPushKittyKeyboard : "") + caps.hideCursor +
         (modes.noWrap ? caps.disableAutoWrap : "") + caps.resetAttributes + caps.clearScreen;
}

std::string RestoreBytes(const TerminalCaps& caps, const TerminalModes& modes) {
  std::string bytes = "\x18";
  if (modes.kittyPicture) bytes += KittyDeletePicture(kKittyImageId);
  if (modes.kittyKeyboard) bytes += kPopKittyKeyboard;
  bytes += caps.resetAttributes;
  if (modes.noWrap) bytes += caps.enableAutoWrap;
  // Without an alternate screen, leave a cleared one.
  bytes += caps.exitFullScreen.empty() ? caps.clearScreen : caps.exitFullScreen;
  bytes += caps.showCursor;
  if (modes.foundRows > 0 && modes.foundColumns > 0) {
    bytes += SizeRequest(modes.foundRows, modes.foundColumns);
  }
  return bytes;
}

termios ProgramSettings(const termios& saved) {
  termios settings = saved;
  settings.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

TerminalState::TerminalState(int inFd, int outFd, const TerminalCaps& caps,
                             const TerminalModes& modes)
    : inFd_(inFd), outFd_(outFd), caps_(caps), modes_(modes) {
  if (taken.exchange(true)) throw std::logic_error("TerminalState: a terminal is already taken");
  termios saved{};
  if (tcgetattr(inFd_, &saved) != 0) {
    taken = false;
    throw TerminalError(std::string("ironmaw: cannot read the terminal's settings: ") +
                        std::strerror(errno));
  }
  program_ = ProgramSettings(saved);
  record.active = 0;
  record.inFd = inFd_;
  record.outFd = outFd_;
  record.saved = saved;
  SetRecordBytes(RestoreBytes(caps_, modes_));
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  InstallSignalHandlers();
}

TerminalState::~TerminalState() {
  Restore();
  for (auto it = previousActions_.rbegin(); it != previousActions_.rend(); ++it) {
    sigaction(it->first, &it->second, nullptr);
  }
  taken = false;
}

void TerminalState::InstallSignalHandlers() {
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  for (int signal : SignalsThatEndTheProcess()) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0) continue;
    if (previous.sa_handler == SIG_IGN && !HardwareFault(signal)) continue;  // nohup, a job
    struct sigaction action {};
    action.sa_handler = OnSignalThatEnds;
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    if (sigaction(signal, &action, nullptr) == 0) previousActions_.emplace_back(signal, previous);
  }
}

int TerminalState::Enter() {
  record.active = 1;
  tcsetattr(inFd_, TCSANOW, &program_);
  return WriteAll(outFd_, EnterBytes(caps_, modes_));
}

int TerminalState::SetModes(const TerminalModes& modes) {
  const bool push = modes.kittyKeyboard && !modes_.kittyKeyboard;
  const bool pop = !modes.kittyKeyboard && modes_.kittyKeyboard;
  // A push is undone from the moment it may have reached the terminal; a pop is no longer
  // undone once it has been written.
  if (push) {
    modes_ = modes;
    SetRecordBytes(RestoreBytes(caps_, modes_));
  }
  int result = 0;
  if ((push || pop) && Active())
    result = WriteAll(outFd_, push ? kPushKittyKeyboard : kPopKittyKeyboard);
  modes_ = modes;
  SetRecordBytes(RestoreBytes(caps_, modes_));
  return result;
}

bool TerminalState::Active() {
  return record.active.load() == 1;
}

bool InForeground(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group < 0 || group == getpgrp();
}

bool TerminalState::InForeground() const {
  return ironmaw::InForeground(inFd_);
}

int TerminalState::SignalOfCharacter(char ch) const {
  const auto is = [&](int which) {
    const cc_t special = program_.c_cc[which];
    return special != _POSIX_VDISABLE && ch == static_cast<char>(special);
  };
  if (is(VINTR)) return SIGINT;
  if (is(VQUIT)) return SIGQUIT;
  if (is(VSUSP)) return SIGTSTP;
  return 0;
}

void TerminalState::Restore() {
  if (record.active.exchange(0) != 1) return;
  const int savedErrno = errno;
  sigset_t ttou;
  sigset_t previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  WriteAll(record.outFd, record.bytes, record.length);
  tcsetattr(record.inFd, TCSANOW, &record.saved);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = savedErrno;
}

}  // namespace ironmaw

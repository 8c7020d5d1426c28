#include "terminal/Terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "terminal/KeyDecoder.h"
#include "terminal/Renderer.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw {
namespace {

using Clock = std::chrono::steady_clock;

// How long the rest of an escape sequence may take to arrive after its Esc before the Esc is
// taken as the Esc key. ESCDELAY (milliseconds) changes it, as it does for curses programs.
constexpr int kDefaultEscapeDelayMs = 40;
constexpr int kMaxEscapeDelayMs = 2000;
// Terminal sizes beyond this are taken as this (they only cost memory).
constexpr int kMaxTerminalSide = 2000;

// ---------------------------------------------------------------------------------------------
// What the signal handlers need. It is filled in before any handler is installed and read in
// the handlers only through async-signal-safe calls (write, tcsetattr, sigaction, raise).

constexpr std::size_t kMaxResetBytes = 512;

struct RestoreState {
  int inFd = STDIN_FILENO;
  int outFd = STDOUT_FILENO;
  termios saved{};
  char reset[kMaxResetBytes] = {};
  std::size_t resetLength = 0;
  std::atomic<int> active{0};     // 1 while the terminal is in the program's state
  std::atomic<int> notifyFd{-1};  // write end of the self-pipe
};

RestoreState restoreState;
static_assert(std::atomic<int>::is_always_lock_free);

void WriteFully(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written > 0) {
      data += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal is gone or blocked: nothing more can be done
    }
  }
}

// Puts the terminal back as it was found. Idempotent and async-signal-safe.
void RestoreTerminal() {
  if (restoreState.active.exchange(0) != 1) return;
  const int savedErrno = errno;
  WriteFully(restoreState.outFd, restoreState.reset, restoreState.resetLength);
  tcsetattr(restoreState.inFd, TCSANOW, &restoreState.saved);
  errno = savedErrno;
}

void RestoreAtExit() {
  RestoreTerminal();
}

void Notify(char what) {
  const int fd = restoreState.notifyFd.load();
  if (fd < 0) return;
  const int savedErrno = errno;
  [[maybe_unused]] const ssize_t ignored = write(fd, &what, 1);
  errno = savedErrno;
}

constexpr char kResized = 'w';
constexpr char kResumed = 'c';

// Ctrl-C, kill, hang-up, crashes: restore the terminal, then let the signal end the process
// as it would have, so that the parent sees the real cause (a shell reports 128 + signal).
void OnFatalSignal(int signal) {
  RestoreTerminal();
  // SA_RESETHAND has put back the default action and SA_NODEFER leaves the signal unblocked,
  // so raising it again ends the process here.
  raise(signal);
}

struct sigaction suspendAction;

void OnSuspend(int) {
  const int savedErrno = errno;
  RestoreTerminal();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until continued
  sigaction(SIGTSTP, &suspendAction, nullptr);
  Notify(kResumed);
  errno = savedErrno;
}

void OnContinue(int) {
  Notify(kResumed);
}
void OnResize(int) {
  Notify(kResized);
}

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                                 SIGILL, SIGABRT, SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ};

// Signals that a parent may have set to be ignored (nohup, a background job); they stay so.
bool KeepsIgnored(int signal) {
  return signal == SIGINT || signal == SIGTERM || signal == SIGHUP || signal == SIGQUIT ||
         signal == SIGTSTP;
}

// A stack for the crash handlers, so that a stack overflow still restores the terminal.
alignas(16) char alternateStack[64 * 1024];

std::atomic<bool> deviceOpen{false};

// ---------------------------------------------------------------------------------------------

int EscapeDelayMs() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return kDefaultEscapeDelayMs;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > kMaxEscapeDelayMs) return kDefaultEscapeDelayMs;
  return static_cast<int>(value);
}

// Checks that the program can run on this terminal at all, before anything is written.
TerminalCaps CheckTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalError(
        "ironmaw: standard input and output must be a terminal (ironmaw is a full-screen "
        "program)");
  }
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  return LoadTerminalCaps(std::getenv("TERM"), std::getenv("COLORTERM"), utf8);
}

class TerminalDevice final : public Device {
 public:
  explicit TerminalDevice(const TerminalOptions& options);
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  void Present(const Screen& screen) override;
  void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) override;
  double TimeOfDay() override;
  void Sleep(double seconds) override;

 private:
  void InstallSignalHandlers();
  void RemoveSignalHandlers();
  void EnterProgramMode();
  // Waits for input, a signal or `deadline` (none: for ever), whichever comes first, and
  // handles what came.
  void Pump(std::optional<Clock::time_point> deadline);
  void HandleNotifications();
  void QuerySize();
  bool SizeFits() const { return rows_ >= kRows && columns_ >= kColumns; }
  void Redraw();
  void Write(const std::string& bytes);
  [[noreturn]] void Closed(const std::string& why);

  TerminalOptions options_;
  TerminalCaps caps_;
  Renderer renderer_;
  KeyDecoder decoder_;
  termios raw_{};
  std::string startBytes_;
  int pipe_[2] = {-1, -1};
  std::vector<std::pair<int, struct sigaction>> previousActions_;
  std::deque<KeyString> pending_;
  std::vector<KeyString> decoded_;
  Screen screen_;
  bool haveScreen_ = false;
  int rows_ = kRows;
  int columns_ = kColumns;
  Clock::duration escapeDelay_;
  Clock::time_point lastInput_;
};

TerminalDevice::TerminalDevice(const TerminalOptions& options)
    : options_(options),
      caps_(CheckTerminal()),
      renderer_(caps_),
      decoder_(caps_.keys),
      escapeDelay_(std::chrono::milliseconds(EscapeDelayMs())) {
  if (deviceOpen.exchange(true)) throw std::logic_error("OpenTerminal: a terminal is already open");
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    deviceOpen = false;
    throw TerminalError(std::string("ironmaw: cannot read the terminal's settings: ") +
                        std::strerror(errno));
  }
  raw_ = saved;
  // Every key as it is typed, no echo, no translation of CR; Ctrl-C, Ctrl-Z and Ctrl-\ keep
  // their signals (ISIG), so that they act at once whatever the program is doing.
  raw_.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw_.c_cflag |= CS8;
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;

  // A terminal that wraps as soon as its last column is written would scroll when the
  // bottom-right cell is drawn: switch wrapping off where that is so.
  const bool noWrap = caps_.autoMargins && !caps_.newlineGlitch && !caps_.disableAutoWrap.empty();
  startBytes_ = caps_.enterFullScreen + caps_.hideCursor + (noWrap ? caps_.disableAutoWrap : "") +
                caps_.resetAttributes + caps_.clearScreen;
  // CAN first: it ends any escape sequence that a signal interrupted half-written.
  std::string reset = "\x18" + caps_.resetAttributes + (noWrap ? caps_.enableAutoWrap : "");
  // Without an alternate screen, leave a cleared one.
  reset += caps_.exitFullScreen.empty() ? caps_.clearScreen : caps_.exitFullScreen;
  reset += caps_.showCursor;
  if (reset.size() > kMaxResetBytes) reset.resize(kMaxResetBytes);

  if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    deviceOpen = false;
    throw TerminalError(std::string("ironmaw: cannot create a pipe: ") + std::strerror(errno));
  }
  restoreState.inFd = STDIN_FILENO;
  restoreState.outFd = STDOUT_FILENO;
  restoreState.saved = saved;
  std::memcpy(restoreState.reset, reset.data(), reset.size());
  restoreState.resetLength = reset.size();
  restoreState.notifyFd = pipe_[1];
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;

  try {
    InstallSignalHandlers();
    EnterProgramMode();
  } catch (...) {
    RestoreTerminal();
    RemoveSignalHandlers();
    restoreState.notifyFd = -1;
    close(pipe_[0]);
    close(pipe_[1]);
    deviceOpen = false;
    throw;
  }
  QuerySize();
}

TerminalDevice::~TerminalDevice() {
  RestoreTerminal();
  RemoveSignalHandlers();
  restoreState.notifyFd = -1;
  close(pipe_[0]);
  close(pipe_[1]);
  deviceOpen = false;
}

void TerminalDevice::InstallSignalHandlers() {
  auto install = [&](int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (KeepsIgnored(signal) && previous.sa_handler == SIG_IGN) return;
    if (sigaction(signal, &action, &previous) == 0) previousActions_.emplace_back(signal, previous);
  };
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  for (int signal : kFatalSignals) {
    install(signal, OnFatalSignal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
  }
  suspendAction.sa_handler = OnSuspend;
  suspendAction.sa_flags = SA_RESTART;
  sigemptyset(&suspendAction.sa_mask);
  install(SIGTSTP, OnSuspend, SA_RESTART);
  install(SIGCONT, OnContinue, SA_RESTART);
  install(SIGWINCH, OnResize, SA_RESTART);
}

void TerminalDevice::RemoveSignalHandlers() {
  for (auto it = previousActions_.rbegin(); it != previousActions_.rend(); ++it) {
    sigaction(it->first, &it->second, nullptr);
  }
  previousActions_.clear();
}

void TerminalDevice::EnterProgramMode() {
  // Marked active first: a signal from here on restores the terminal.
  restoreState.active = 1;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw_);
  renderer_.Invalidate();
  Write(startBytes_);
}

void TerminalDevice::QuerySize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = std::min<int>(size.ws_row, kMaxTerminalSide);
    columns_ = std::min<int>(size.ws_col, kMaxTerminalSide);
  }
}

void TerminalDevice::Redraw() {
  if (haveScreen_) Write(renderer_.Update(screen_, rows_, columns_));
}

void TerminalDevice::Present(const Screen& screen) {
  screen_ = screen;
  haveScreen_ = true;
  Redraw();
}

void TerminalDevice::Write(const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, left);
    if (written > 0) {
      data += written;
      left -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, -1);
    } else {
      Closed(std::string("ironmaw: cannot write to the terminal: ") + std::strerror(errno));
    }
  }
}

void TerminalDevice::Closed(const std::string& why) {
  RestoreTerminal();
  throw TerminalClosed(why);
}

void TerminalDevice::HandleNotifications() {
  char events[64];
  bool resized = false;
  bool resumed = false;
  for (;;) {
    const ssize_t count = read(pipe_[0], events, sizeof events);
    if (count <= 0) break;
    for (ssize_t i = 0; i < count; ++i) {
      resized = resized || events[i] == kResized;
      resumed = resumed || events[i] == kResumed;
    }
  }
  if (resumed) EnterProgramMode();
  if (resized || resumed) {
    // Whatever the terminal did with its contents while it changed size, all is drawn anew.
    renderer_.Invalidate();
    QuerySize();
    Redraw();
  }
}

void TerminalDevice::Pump(std::optional<Clock::time_point> deadline) {
  std::optional<Clock::time_point> wake = deadline;
  if (decoder_.Waiting()) {
    const Clock::time_point expiry = lastInput_ + escapeDelay_;
    if (!wake || expiry < *wake) wake = expiry;
  }
  int timeoutMs = -1;
  if (wake) {
    const Clock::time_point now = Clock::now();
    timeoutMs =
        *wake <= now
            ? 0
            : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*wake - now).count());
  }
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {pipe_[0], POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR)
      Closed(std::string("ironmaw: cannot wait for the terminal: ") + std::strerror(errno));
    HandleNotifications();
    return;
  }
  if (fds[1].revents & POLLIN) HandleNotifications();
  if (fds[0].revents & POLLIN) {
    char bytes[4096];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), decoded_);
      lastInput_ = Clock::now();
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      Closed("ironmaw: the terminal has closed");
    }
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    Closed("ironmaw: the terminal has closed");
  }
  if (decoder_.Waiting() && Clock::now() >= lastInput_ + escapeDelay_) decoder_.Expire(decoded_);
  for (KeyString& key : decoded_) pending_.push_back(std::move(key));
  decoded_.clear();
}

void TerminalDevice::ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) {
  std::optional<Clock::time_point> deadline;
  if (timeoutSeconds) {
    deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(std::max(0.0, *timeoutSeconds)));
  }
  // While the terminal is too small for the grid, keys are held back in order: the user
  // cannot see what they would act on.
  for (;;) {
    if (SizeFits() && !pending_.empty()) break;
    const bool last = deadline && Clock::now() >= *deadline;
    Pump(deadline);
    if (last) break;
  }
  if (!SizeFits()) return;
  while (!pending_.empty()) {
    keys.push_back(std::move(pending_.front()));
    pending_.pop_front();
  }
}

void TerminalDevice::Sleep(double seconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(seconds));
  // Keys typed meanwhile are decoded and kept; resizes and resumes are handled at once.
  while (Clock::now() < deadline) Pump(deadline);
}

double TerminalDevice::TimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + fraction;
}

}  // namespace

std::unique_ptr<Device> OpenTerminal(const TerminalOptions& options) {
  return std::make_unique<TerminalDevice>(options);
}

}  // namespace ironmaw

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
#include "terminal/PictureEncoding.h"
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
// How long the terminal may take to answer the graphics queries; a terminal that does not
// answer at all is taken to have no pictures.
constexpr auto kQueryTimeout = std::chrono::milliseconds(250);
// The cell size in pixels assumed when the terminal reports none. A sixel picture is drawn at
// its own pixel size, so this is a typical cell. A kitty picture is fitted into its cells by
// the terminal, which loses one-pixel lines when it shrinks a picture but not when it enlarges
// one, so a small cell is assumed for kitty.
constexpr int kAssumedCellWidth = 10;
constexpr int kAssumedCellHeight = 20;
constexpr int kAssumedKittyCellWidth = 8;
constexpr int kAssumedKittyCellHeight = 16;
constexpr std::uint32_t kImageId = 1;
// The queries: a kitty graphics query (an answer means kitty pictures), the cell size in
// pixels, and the primary device attributes, which every terminal answers (4 among them means
// sixel) and which therefore ends the wait.
constexpr std::string_view kGraphicsQuery =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";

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

enum class Graphics { kUnchosen, kKitty, kSixel, kBraille, kAscii };

// Inside tmux or GNU screen pictures do not reach the outer terminal.
bool InsideMultiplexer(const std::string& term) {
  const char* tmux = std::getenv("TMUX");
  const char* screen = std::getenv("STY");
  return (tmux != nullptr && *tmux != '\0') || (screen != nullptr && *screen != '\0') ||
         term.rfind("tmux", 0) == 0 || term.rfind("screen", 0) == 0;
}

// The numbers of a reply "ESC [ ? a ; b ; c c" or "ESC [ a ; b t" between `from` and the final.
std::vector<int> ReplyNumbers(const std::string& reply, std::size_t from) {
  std::vector<int> numbers;
  int n = -1;
  for (std::size_t i = from; i + 1 < reply.size(); ++i) {
    const char ch = reply[i];
    if (ch >= '0' && ch <= '9') {
      n = (n < 0 ? 0 : n) * 10 + (ch - '0');
      if (n > 100000) n = 100000;
    } else if (ch == ';') {
      numbers.push_back(n);
      n = -1;
    }
  }
  numbers.push_back(n);
  return numbers;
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
  // Decides how the graphics screen is shown, asking the terminal where that is left to it.
  void ChooseGraphics();
  void HandleReply(const std::string& reply);
  void SetResetBytes(const std::string& reset);
  // Whether the picture can be sent as an image at the grid's place now.
  bool ImageFits() const;
  std::string ImageBytes();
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
  std::string resetBytes_;
  bool noWrap_ = false;
  // The graphics screen.
  Graphics graphics_ = Graphics::kUnchosen;
  bool kittyAnswered_ = false;
  bool attributesAnswered_ = false;
  bool sixelOffered_ = false;
  int cellWidth_ = 0;  // pixels, 0 while unknown
  int cellHeight_ = 0;
  int reportedCellWidth_ = 0;  // from the terminal's answer
  int reportedCellHeight_ = 0;
  bool imageShown_ = false;  // a kitty or sixel picture is on the screen
  Picture imagePicture_;     // the picture it shows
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
  noWrap_ = caps_.autoMargins && !caps_.newlineGlitch && !caps_.disableAutoWrap.empty();
  startBytes_ = caps_.enterFullScreen + caps_.hideCursor + (noWrap_ ? caps_.disableAutoWrap : "") +
                caps_.resetAttributes + caps_.clearScreen;
  // CAN first: it ends any escape sequence that a signal interrupted half-written.
  std::string reset = "\x18" + caps_.resetAttributes + (noWrap_ ? caps_.enableAutoWrap : "");
  // Without an alternate screen, leave a cleared one.
  reset += caps_.exitFullScreen.empty() ? caps_.clearScreen : caps_.exitFullScreen;
  reset += caps_.showCursor;
  resetBytes_ = reset;

  if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    deviceOpen = false;
    throw TerminalError(std::string("ironmaw: cannot create a pipe: ") + std::strerror(errno));
  }
  restoreState.inFd = STDIN_FILENO;
  restoreState.outFd = STDOUT_FILENO;
  restoreState.saved = saved;
  SetResetBytes(resetBytes_);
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

void TerminalDevice::SetResetBytes(const std::string& reset) {
  // The signal handlers read these bytes: they are changed with every signal held off.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  const std::size_t length = std::min(reset.size(), kMaxResetBytes);
  std::memcpy(restoreState.reset, reset.data(), length);
  restoreState.resetLength = length;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void TerminalDevice::QuerySize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = std::min<int>(size.ws_row, kMaxTerminalSide);
    columns_ = std::min<int>(size.ws_col, kMaxTerminalSide);
    if (size.ws_xpixel > 0 && size.ws_ypixel > 0) {
      cellWidth_ = size.ws_xpixel / size.ws_col;
      cellHeight_ = size.ws_ypixel / size.ws_row;
    }
  }
}

void TerminalDevice::HandleReply(const std::string& reply) {
  if (reply.rfind("\x1b_G", 0) == 0) {
    kittyAnswered_ = kittyAnswered_ || reply.find(";OK") != std::string::npos;
  } else if (reply.rfind("\x1b[?", 0) == 0 && reply.back() == 'c') {
    attributesAnswered_ = true;
    for (int n : ReplyNumbers(reply, 3)) sixelOffered_ = sixelOffered_ || n == 4;
  } else if (reply.rfind("\x1b[6;", 0) == 0 && reply.back() == 't') {
    const std::vector<int> numbers = ReplyNumbers(reply, 2);
    if (numbers.size() == 3 && numbers[1] > 0 && numbers[2] > 0) {
      reportedCellHeight_ = numbers[1];
      reportedCellWidth_ = numbers[2];
    }
  }
}

void TerminalDevice::ChooseGraphics() {
  const bool utf8 = caps_.keys.utf8;
  const std::string& choice = options_.graphics;
  if (choice == "kitty") {
    graphics_ = Graphics::kKitty;
  } else if (choice == "sixel") {
    graphics_ = Graphics::kSixel;
  } else if (choice == "braille") {
    graphics_ = Graphics::kBraille;
  } else if (choice == "ascii") {
    graphics_ = Graphics::kAscii;
  } else if (InsideMultiplexer(caps_.name)) {
    graphics_ = utf8 ? Graphics::kBraille : Graphics::kAscii;
  } else {
    // Ask once, and keep the answer for the run. From now on the decoder takes control strings
    // as replies, so that a late answer never reaches the keys.
    decoder_.ExpectReplies(true);
    Write(std::string(kGraphicsQuery));
    const Clock::time_point deadline = Clock::now() + kQueryTimeout;
    while (!attributesAnswered_ && Clock::now() < deadline) Pump(deadline);
    // A terminal that knows none of the queries may have shown them as text.
    renderer_.Invalidate();
    if (kittyAnswered_) {
      graphics_ = Graphics::kKitty;
    } else if (sixelOffered_) {
      graphics_ = Graphics::kSixel;
    } else {
      graphics_ = utf8 ? Graphics::kBraille : Graphics::kAscii;
    }
  }
  if (cellWidth_ == 0 && reportedCellWidth_ > 0) {
    cellWidth_ = reportedCellWidth_;
    cellHeight_ = reportedCellHeight_;
  }
  renderer_.SetCellPicture(graphics_ == Graphics::kAscii ||
                                   (!utf8 && graphics_ != Graphics::kBraille)
                               ? CellPicture::kAscii
                               : CellPicture::kBraille);
  // A kitty picture is removed on every way out.
  // CAN stays first, so that the delete is read as a command of its own.
  if (graphics_ == Graphics::kKitty) {
    SetResetBytes("\x18" + KittyDeletePicture(kImageId) + resetBytes_.substr(1));
  }
}

bool TerminalDevice::ImageFits() const {
  if (!SizeFits() || renderer_.GridTop() < 0) return false;
  if (graphics_ == Graphics::kKitty) return true;
  if (graphics_ != Graphics::kSixel) return false;
  // A sixel picture scrolls the screen when it reaches the bottom row, unless sixel scrolling
  // is off, and then it is drawn at the top-left corner: it needs a row below the grid, or a
  // grid in that corner.
  const int top = renderer_.GridTop();
  return top + kRows < rows_ || (top == 0 && renderer_.GridLeft() == 0);
}

std::string TerminalDevice::ImageBytes() {
  const bool kitty = graphics_ == Graphics::kKitty;
  const int cellWidth =
      cellWidth_ > 0 ? cellWidth_ : (kitty ? kAssumedKittyCellWidth : kAssumedCellWidth);
  const int cellHeight =
      cellHeight_ > 0 ? cellHeight_ : (kitty ? kAssumedKittyCellHeight : kAssumedCellHeight);
  const int width = std::min(kColumns * cellWidth, 16384);
  const int height = std::min(kRows * cellHeight, 16384);
  std::string out = WithParameters(caps_.cursorAddress, renderer_.GridTop(), renderer_.GridLeft());
  if (kitty) {
    out +=
        KittyShowPicture(screen_.picture, KittyPlacement{width, height, kColumns, kRows, kImageId});
    return out;
  }
  // Sixel rows come in bands of six pixels: a whole number of bands keeps the picture within
  // the grid's rows.
  const int bandedHeight = std::max(6, height / 6 * 6);
  const bool corner = renderer_.GridTop() + kRows >= rows_;
  if (corner) out += "\x1b[?80h";  // sixel scrolling off: drawn at the top-left corner
  out += SixelPicture(screen_.picture, width, bandedHeight);
  if (corner) out += "\x1b[?80l";
  return out;
}

void TerminalDevice::Redraw() {
  if (!haveScreen_) return;
  std::string out;
  const bool graphics = screen_.mode == kGraphicsMode;
  // The renderer knows where the grid goes only once it has laid out a frame.
  renderer_.Frame(screen_, rows_, columns_);
  const bool image = graphics && ImageFits();
  if (imageShown_ && !image) {
    // No picture left behind: a kitty image is deleted; sixel pixels go only when the cells
    // under them are drawn anew.
    if (graphics_ == Graphics::kKitty) {
      out += KittyDeletePicture(kImageId);
    } else {
      renderer_.Invalidate();
    }
    imageShown_ = false;
  }
  renderer_.SetPictureShownElsewhere(image);
  out += renderer_.Update(screen_, rows_, columns_);
  // The picture is sent again whenever it changed or cells were drawn where it lies (a sixel
  // picture is overwritten by them, a cleared screen may drop a kitty one).
  if (image && (!imageShown_ || !out.empty() || !(imagePicture_ == screen_.picture))) {
    out += ImageBytes();
    renderer_.ForgetCursor();
    imagePicture_ = screen_.picture;
    imageShown_ = true;
  }
  Write(out);
}

void TerminalDevice::Present(const Screen& screen) {
  screen_ = screen;
  haveScreen_ = true;
  if (screen_.mode == kGraphicsMode && graphics_ == Graphics::kUnchosen) ChooseGraphics();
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
  for (const std::string& reply : decoder_.TakeReplies()) HandleReply(reply);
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

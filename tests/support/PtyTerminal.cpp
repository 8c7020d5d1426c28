/*
 * Runs the program under a forked job-control shell on a pseudo-terminal and shows its output on a
 * libvterm screen. The constructor forks the shell, which forks the program and sends its pid back
 * through a pipe. After that the test's side reads through Pump(), which records the bytes, feeds
 * the screen and sends replies; the waiting methods are loops around it. Background() and
 * Foreground() signal the shell, which moves the terminal between process groups, and
 * WaitForExit() collects the shell's exit code, which carries the program's status.
 * RunWithoutTerminal() stands apart and uses plain pipes.
 */
#include "support/PtyTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "display/Utf8.h"
#include "shell/Program.h"

extern char** environ;

namespace ironmaw::testing {

struct VtCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* screen = static_cast<VtScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) screen->cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) screen->alternateScreen_ = value->boolean != 0;
    return 1;
  }
  // Only stores the answer. Pump() takes it once Feed() has returned, so nothing is written to the
  // terminal from inside libvterm's parser.
  static void Output(const char* bytes, std::size_t length, void* user) {
    static_cast<VtScreen*>(user)->answers_.append(bytes, length);
  }
};

namespace {

using Clock = std::chrono::steady_clock;

// The job-control shell's orders, set by its signal handlers: SIGUSR1 puts the program in the
// background, SIGUSR2 in the foreground.
volatile sig_atomic_t shellOrder = 0;
// Only notes the signal's number; the shell's loop acts on it after sigsuspend() returns, outside
// the handler.
void OnShellOrder(int signal) {
  shellOrder = signal;
}
// Empty but needed: SIGCHLD is ignored by default, and only a caught signal makes sigsuspend()
// return.
void OnChild(int) {}

// The default flags are tested first because libvterm sets them beside a colour's index or RGB
// value. RGB is packed as 0xRRGGBB: red 0x12, green 0x34, blue 0x56 give 0x123456.
VtScreen::Colour ColourOf(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return VtScreen::Default();
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return VtScreen::Indexed(colour.indexed.idx);
  return VtScreen::Rgb((static_cast<unsigned>(colour.rgb.red) << 16) |
                       (static_cast<unsigned>(colour.rgb.green) << 8) | colour.rgb.blue);
}

// The environment of the program: the test's own, less what would change the program's
// choices, plus what the test asks for.
std::vector<std::string> ProgramEnvironment(const PtyTerminal::Options& options) {
  static constexpr const char* kDropped[] = {"TERM",         "COLORTERM",
                                             "ESCDELAY",     "TMUX",
                                             "LANG",         "LANGUAGE",
                                             "LC_ALL",       "LC_CTYPE",
                                             "LINES",        "COLUMNS",
                                             "STY",          "KITTY_WINDOW_ID",
                                             "TERM_PROGRAM", "TERM_PROGRAM_VERSION",
                                             "NO_COLOR",     kTestPauseVariable};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    bool dropped = false;
    // Whole names are compared, so dropping TERM leaves a variable such as TERMINFO in place.
    for (const char* drop : kDropped) dropped = dropped || name == drop;
    if (!dropped) environment.push_back(variable);
  }
  if (!options.term.empty()) environment.push_back("TERM=" + options.term);
  // LC_ALL overrides LANG, so the default LC_ALL is added only when the test gives neither;
  // otherwise it would hide the test's LANG.
  bool locale = false;
  for (const std::string& variable : options.environment) {
    locale = locale || variable.rfind("LC_ALL=", 0) == 0 || variable.rfind("LANG=", 0) == 0;
  }
  if (!locale) environment.push_back("LC_ALL=C.UTF-8");
  if (options.shortPauses) environment.push_back(std::string(kTestPauseVariable) + "=0");
  for (const std::string& variable : options.environment) environment.push_back(variable);
  return environment;
}

// The argument or environment array for exec, ended by a null pointer. It points into `strings`,
// which must outlive it and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// For example, exit code 3 gives 3 and death by SIGKILL (9) gives 137. Anything else, such as a
// mere stop, gives -1.
int ShellStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

VtScreen::VtScreen(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // Static because libvterm keeps the pointer to this table rather than a copy of it.
  static const VTermScreenCallbacks kCallbacks = {
      nullptr, nullptr, nullptr, VtCallbacks::SetTermProp, nullptr, nullptr, nullptr, nullptr};
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  // Gives libvterm its second buffer; without it a switch to the alternate screen is refused and
  // alternateScreen_ would stay false.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vt_, VtCallbacks::Output, this);
}

VtScreen::~VtScreen() {
  vterm_free(vt_);
}

// The parser keeps its state between calls, so a control sequence or a UTF-8 character may be
// split across two calls. The callbacks run during the write, so answers and cursor state are
// current on return.
void VtScreen::Feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void VtScreen::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
}

std::string VtScreen::TakeAnswers() {
  std::string answers;
  answers.swap(answers_);
  return answers;
}

VtScreen::Cell VtScreen::CellAt(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  Cell out;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    AppendUtf8(cell.chars[i], out.text);
  }
  // A blank cell holds no character. (Appending, not assigning a literal: g++ 12's Release
  // build reports a false -Wrestrict overlap in std::string's assignment after the inlined
  // appends above.)
  if (out.text.empty()) out.text.push_back(' ');
  out.fg = ColourOf(cell.fg, true);
  out.bg = ColourOf(cell.bg, false);
  out.bold = cell.attrs.bold != 0;
  out.blink = cell.attrs.blink != 0;
  return out;
}

std::string VtScreen::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) text += CellAt(row, column).text;
  return text;
}

std::string VtScreen::Text() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) {
    // The line break also keeps Contains() from matching text that runs from the end of one row
    // into the next.
    if (row > 0) text += '\n';
    text += RowText(row);
  }
  return text;
}

// options_ is declared before screen_ and so is ready when the screen takes its size from it; the
// parameter has been moved from by then.
PtyTerminal::PtyTerminal(Options options)
    : options_(std::move(options)), screen_(options_.rows, options_.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options_.rows);
  size.ws_col = static_cast<unsigned short>(options_.columns);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  }
  // Taken before the fork, while no program can have changed the settings yet.
  tcgetattr(slave, &initial_);
  int pidPipe[2];
  if (pipe(pidPipe) != 0) throw std::runtime_error("pipe failed");

  std::vector<std::string> argv = {IRONMAW_BINARY};
  for (const std::string& argument : options_.arguments) argv.push_back(argument);
  std::vector<std::string> environment = ProgramEnvironment(options_);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> environmentPointers = Pointers(environment);

  shell_ = fork();
  if (shell_ < 0) throw std::runtime_error("fork failed");
  if (shell_ == 0) {
    // The shell: leads the session on the pseudo-terminal and runs the program as its
    // foreground job, as a login shell would.
    close(master_);
    close(pidPipe[0]);
    // Makes the shell a session leader without a controlling terminal, which TIOCSCTTY requires.
    // Its process group id is now its own pid.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    // Ignoring SIGHUP lets the shell outlive a hangup and still report the program's status.
    // Ignoring SIGTTOU lets it call tcsetpgrp() from the background without being stopped.
    signal(SIGHUP, SIG_IGN);
    signal(SIGTTOU, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    signal(SIGTSTP, SIG_IGN);
    // Its orders and the program's changes of state are taken only inside sigsuspend(), so
    // none is lost between looking and waiting.
    sigset_t orders;
    sigemptyset(&orders);
    for (int sig : {SIGUSR1, SIGUSR2, SIGCHLD}) sigaddset(&orders, sig);
    sigset_t waiting;
    // `waiting` receives the mask from before the block; sigsuspend() puts it back for just as
    // long as it sleeps.
    sigprocmask(SIG_BLOCK, &orders, &waiting);
    for (int sig : {SIGUSR1, SIGUSR2, SIGCHLD}) {
      struct sigaction action {};
      action.sa_handler = sig == SIGCHLD ? OnChild : OnShellOrder;
      sigemptyset(&action.sa_mask);
      sigaction(sig, &action, nullptr);
    }
    const pid_t program = fork();
    if (program == 0) {
      // Both the program and the shell make this call, since either may run first after the fork.
      setpgid(0, 0);
      // Must come before SIGTTOU is set back to its default: the new group is not in the
      // foreground yet, and the call would stop it.
      if (!options_.background) tcsetpgrp(slave, getpid());
      for (int sig : {SIGUSR1, SIGUSR2, SIGCHLD}) signal(sig, SIG_DFL);
      for (int sig : {SIGTTOU, SIGINT, SIGQUIT, SIGTSTP, SIGPIPE, SIGTERM}) signal(sig, SIG_DFL);
      signal(SIGHUP, options_.ignoreHangup ? SIG_IGN : SIG_DFL);
      // Ignored signals stay ignored across execve(), so the shell's own are reset first and the
      // test's choices are applied last.
      for (int sig : options_.ignoredSignals) signal(sig, SIG_IGN);
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);  // the crash tests leave no core files behind
      sigset_t none;
      sigemptyset(&none);
      // The blocked mask survives execve() too; left as it is, the program would never receive
      // SIGUSR1, SIGUSR2 or SIGCHLD.
      sigprocmask(SIG_SETMASK, &none, nullptr);
      const int null = open("/dev/null", O_RDWR);
      dup2(options_.stdinFromNull ? null : slave, 0);
      dup2(options_.stdoutToNull ? null : slave, 1);
      dup2(slave, 2);
      if (slave > 2) close(slave);
      if (null > 2) close(null);
      close(pidPipe[1]);
      execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
      _exit(127);
    }
    setpgid(program, program);
    // Sent after setpgid(), so the program's process group exists by the time the constructor
    // learns the pid.
    [[maybe_unused]] ssize_t written = write(pidPipe[1], &program, sizeof program);
    close(pidPipe[1]);
    close(slave);
    // As bash does, "bg" and "fg" continue a job (SIGCONT) only when it is stopped: a job
    // running in the background that is brought to the front gets the terminal and nothing
    // else, and has to notice that itself.
    bool stopped = false;
    for (;;) {
      int status = 0;
      // Takes every change that is pending, because several can be merged into one SIGCHLD.
      // `stopped` then tells the latest state before an order is looked at.
      for (;;) {
        const pid_t done = waitpid(program, &status, WUNTRACED | WCONTINUED | WNOHANG);
        if (done == 0) break;
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) _exit(126);
        if (WIFSTOPPED(status)) {
          stopped = true;
        } else if (WIFCONTINUED(status)) {
          stopped = false;
        } else {
          _exit(ShellStatus(status));
        }
      }
      if (shellOrder != 0) {
        // The shell has closed its slave descriptor, so it reaches its controlling terminal by
        // name.
        const int tty = open("/dev/tty", O_RDWR | O_NOCTTY);
        tcsetpgrp(tty, shellOrder == SIGUSR1 ? getpgrp() : program);
        close(tty);
        shellOrder = 0;
        // The terminal is handed over first, so the program wakes with its new place already
        // settled. The negative pid continues the whole process group.
        if (stopped) kill(-program, SIGCONT);
        continue;
      }
      // A stopped program waits for the test (a signal, or an order to the shell).
      sigsuspend(&waiting);
    }
  }
  // While this copy stayed open, reading the master would never report that the program's side has
  // closed.
  close(slave);
  close(pidPipe[1]);
  // With the write end closed here, a shell that dies early gives end of file instead of a wait
  // without end, and program_ becomes -1.
  if (read(pidPipe[0], &program_, sizeof program_) != sizeof program_) program_ = -1;
  close(pidPipe[0]);
}

PtyTerminal::~PtyTerminal() {
  if (status_ < 0 && shell_ > 0) {
    // The program has its own process group and would outlive the shell, so it is killed
    // separately. Once a status is stored the shell has been reaped, and its pid is no longer
    // signalled.
    if (program_ > 0) kill(program_, SIGKILL);
    kill(shell_, SIGKILL);
    waitpid(shell_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

// A write may take only part of the bytes, so the rest is tried again. An error ends the sending
// silently, and after HangUp() nothing is sent.
void PtyTerminal::Send(std::string_view bytes) {
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// True means only that the terminal is still open: a timeout or an interrupted read gives true as
// well. Each call makes at most one read and returns as soon as something has come, so callers
// loop.
bool PtyTerminal::Pump(double timeoutSeconds) {
  if (closed_ || master_ < 0) return false;
  pollfd fd{master_, POLLIN, 0};
  const int ready = poll(&fd, 1, static_cast<int>(timeoutSeconds * 1000));
  if (ready <= 0) return true;
  char bytes[65536];
  const ssize_t count = read(master_, bytes, sizeof bytes);
  if (count <= 0) {
    if (count < 0 && errno == EINTR) return true;
    closed_ = true;  // EIO: every program on the terminal has closed it
    return false;
  }
  output_.append(bytes, static_cast<std::size_t>(count));
  screen_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
  // Taken even when answerQueries is off, so that unwanted answers do not pile up.
  const std::string answers = screen_.TakeAnswers();
  if (options_.answerQueries && !answers.empty()) Send(answers);
  answered_.resize(options_.answers.size(), 0);
  for (std::size_t i = 0; i < options_.answers.size(); ++i) {
    const auto& [query, answer] = options_.answers[i];
    // Searches all the output from the last match on, so a query split between two reads is still
    // found, and each one is answered once. A 4-byte query found at 10 moves the position to 14. A
    // query must not be empty, or the position would never advance.
    for (std::size_t at = output_.find(query, answered_[i]); at != std::string::npos;
         at = output_.find(query, answered_[i])) {
      answered_[i] = at + query.size();
      Send(answer);
    }
  }
  if (options_.resizeOnRequest) {
    // CSI 8 ; rows ; columns t, each one complete in what has come so far.
    static const std::regex request("\x1b\\[8;([0-9]+);([0-9]+)t");
    std::smatch match;
    // `match` points into `rest`, so `rest` is replaced only after both numbers are read.
    // Positions count from the start of `rest`, hence the addition to sizeRequests_. ESC
    // [8;30;100t gives 30 rows and 100 columns.
    for (std::string rest = output_.substr(sizeRequests_); std::regex_search(rest, match, request);
         rest = output_.substr(sizeRequests_)) {
      sizeRequests_ += static_cast<std::size_t>(match.position(0) + match.length(0));
      Resize(std::stoi(match[1]), std::stoi(match[2]));
    }
  }
  return true;
}

bool PtyTerminal::WaitFor(const std::function<bool(const VtScreen&)>& done, double timeoutSeconds) {
  const Clock::time_point deadline =
      Clock::now() +
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  while (!done(screen_)) {
    if (Clock::now() >= deadline) return false;
    // Nothing more will come once the terminal has closed, so the last screen decides.
    if (!Pump(0.05)) return done(screen_);
  }
  return true;
}

bool PtyTerminal::WaitForText(std::string_view text, double timeoutSeconds) {
  return WaitFor([&](const VtScreen& screen) { return screen.Contains(text); }, timeoutSeconds);
}

// Pump() returns early when bytes arrive, so each arrival starts the quiet period afresh; a call
// that adds nothing to output_ means silence. Reaching the timeout is not reported.
void PtyTerminal::WaitForQuiet(double quietSeconds, double timeoutSeconds) {
  const Clock::time_point deadline =
      Clock::now() +
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  while (Clock::now() < deadline && !closed_) {
    const std::size_t before = output_.size();
    if (!Pump(quietSeconds)) return;
    if (output_.size() == before) return;
  }
}

void PtyTerminal::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The emulator changes first, so what the program redraws on SIGWINCH meets a screen of the new
  // size.
  screen_.Resize(rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyTerminal::Kill(int signal) {
  // The check matters: a pid of -1 would make kill() signal every process the test may signal.
  if (program_ > 0) kill(program_, signal);
}

void PtyTerminal::HangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
  closed_ = true;
}

int PtyTerminal::WaitForExit(double timeoutSeconds) {
  // The shell can be waited for only once, so later calls return the stored status.
  if (status_ >= 0) return status_;
  const Clock::time_point deadline =
      Clock::now() +
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(shell_, &status, WNOHANG);
    if (done == shell_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      // Whatever the program wrote last.
      while (Pump(0.05)) {
      }
      return status_;
    }
    if (Clock::now() >= deadline) return -1;
    // Keep reading, so that the program is never blocked writing to a full terminal.
    if (!Pump(0.05)) usleep(20000);
  }
}

bool PtyTerminal::Stopped() const {
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The line reads "pid (name) state ...". The name may itself hold spaces or brackets, so the
  // last ')' is the one that ends it, and the state letter stands two places further on.
  const std::size_t end = text.rfind(')');
  return end != std::string::npos && end + 2 < text.size() &&
         (text[end + 2] == 'T' || text[end + 2] == 't');
}

bool PtyTerminal::Background() {
  return OrderTheShell(SIGUSR1, shell_);
}

bool PtyTerminal::Foreground() {
  return OrderTheShell(SIGUSR2, program_);
}

bool PtyTerminal::OrderTheShell(int order, pid_t foreground) {
  kill(shell_, order);
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
  // Both conditions are needed, since the terminal changes hands before a stopped program is
  // continued. Pumping meanwhile keeps the program from blocking on its output.
  while (ForegroundGroup() != foreground || Stopped()) {
    if (Clock::now() >= deadline) return false;
    Pump(0.005);
  }
  return true;
}

pid_t PtyTerminal::ForegroundGroup() const {
  return tcgetpgrp(master_);
}

termios PtyTerminal::Settings() const {
  termios settings{};
  tcgetattr(master_, &settings);
  return settings;
}

bool SameSettings(const termios& a, const termios& b) {
  // Compared field by field, which leaves out the line speeds and any padding.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Both pipes are read together through poll(): reading one to its end first could leave the child
// blocked on the other when that fills up.
PlainRun RunWithoutTerminal(const std::vector<std::string>& arguments,
                            const PlainRunOptions& options) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv = {options.program};
  for (const std::string& argument : arguments) argv.push_back(argument);
  std::vector<char*> argvPointers = Pointers(argv);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    for (const std::string& variable : options.environment) {
      // Splits at the first '=', so A=b=c sets A to "b=c". This runs after the fork and leaves the
      // test's own environment alone.
      const std::size_t equals = variable.find('=');
      setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0) _exit(126);
    execv(argvPointers[0], argvPointers.data());
    _exit(127);
  }
  // The parent's write ends must go, or the pipes would never reach end of file.
  close(out[1]);
  close(err[1]);
  PlainRun run;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, 20000) <= 0) break;
    for (pollfd& fd : fds) {
      if (fd.fd < 0 || fd.revents == 0) continue;
      char bytes[4096];
      const ssize_t count = read(fd.fd, bytes, sizeof bytes);
      if (count <= 0) {
        close(fd.fd);
        // poll() passes over a negative descriptor, so the other pipe can go on alone.
        fd.fd = -1;
        --open;
        continue;
      }
      (fd.fd == out[0] ? run.out : run.err).append(bytes, static_cast<std::size_t>(count));
    }
  }
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  waitpid(child, &status, 0);
  run.status = ShellStatus(status);
  return run;
}

}  // namespace ironmaw::testing

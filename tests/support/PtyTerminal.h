// Running the real program in a pseudo-terminal, with libvterm as the terminal emulator, so
// that a test sees what a person would see and sends what a real terminal sends.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace ironmaw::testing {

// A terminal emulator screen (libvterm), fed with bytes.
class VtScreen {
 public:
  VtScreen(int rows, int columns);
  ~VtScreen();
  VtScreen(const VtScreen&) = delete;
  VtScreen& operator=(const VtScreen&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);
  // What the emulator would send back to the program (answers to its queries), taken once.
  std::string TakeAnswers();

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  // A colour as the emulator holds it: the terminal's default, a palette index, or RGB.
  struct Colour {
    enum class Kind { kDefault, kIndexed, kRgb } kind = Kind::kDefault;
    int index = 0;
    unsigned rgb = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
  };
  static Colour Indexed(int index) { return Colour{Colour::Kind::kIndexed, index, 0}; }
  static Colour Rgb(unsigned rgb) { return Colour{Colour::Kind::kRgb, 0, rgb}; }
  static Colour Default() { return Colour{}; }

  struct Cell {
    std::string text;  // UTF-8; a blank cell is " "
    Colour fg;
    Colour bg;
    bool bold = false;
    bool blink = false;
  };
  // 0-based row and column of the emulator's screen.
  Cell CellAt(int row, int column) const;
  // A row as UTF-8 text, every cell (blanks included).
  std::string RowText(int row) const;
  // The whole screen, rows joined with '\n'.
  std::string Text() const;
  bool Contains(std::string_view text) const { return Text().find(text) != std::string::npos; }
  bool CursorVisible() const { return cursorVisible_; }
  bool AlternateScreen() const { return alternateScreen_; }

 private:
  friend struct VtCallbacks;

  VTerm* vt_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
  std::string answers_;
  bool cursorVisible_ = true;
  bool alternateScreen_ = false;
};

// The program (IRONMAW_BINARY) run in a pseudo-terminal, under a small job-control shell so
// that Ctrl-Z really suspends it, with everything it writes fed into a VtScreen.
class PtyTerminal {
 public:
  struct Options {
    int rows = 25;
    int columns = 80;
    // TERM for the program; empty leaves it unset.
    std::string term = "xterm-256color";
    std::vector<std::string> arguments{};
    // More environment variables, NAME=value (COLORTERM and ESCDELAY are unset unless given
    // here; the locale is C.UTF-8 unless given).
    std::vector<std::string> environment{};
    bool ignoreHangup = false;   // start the program with SIGHUP ignored (as nohup does)
    bool stdinFromNull = false;  // standard input from /dev/null instead of the terminal
    bool stdoutToNull = false;   // standard output to /dev/null instead of the terminal
    bool answerQueries = true;   // pass the emulator's answers back to the program
    // Answers of a terminal other than the emulator: whenever the program writes the first
    // string of a pair, the second is sent back (as a terminal answers a query).
    std::vector<std::pair<std::string, std::string>> answers{};
    // Signals the program starts with ignored (as nohup or a parent's own setting leaves them).
    std::vector<int> ignoredSignals{};
    // Started as a background job (with "&"): the shell keeps the terminal.
    bool background = false;
    // The title and the farewell pass at once (kTestPauseVariable), for a test that does not
    // look at them or at what happens during them.
    bool shortPauses = false;
    // A terminal that honours the window-size request CSI 8 ; rows ; columns t: it takes the
    // size asked for (the program gets SIGWINCH).
    bool resizeOnRequest = false;
  };

  explicit PtyTerminal(Options options);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Sends bytes as the terminal's keyboard would.
  void Send(std::string_view bytes);
  // Reads what the program writes until `done` holds for the screen, the program has ended,
  // or `timeoutSeconds` have passed; returns whether `done` held.
  bool WaitFor(const std::function<bool(const VtScreen&)>& done, double timeoutSeconds = 20);
  bool WaitForText(std::string_view text, double timeoutSeconds = 20);
  // Reads output until the program has written nothing for `quietSeconds`.
  void WaitForQuiet(double quietSeconds = 0.3, double timeoutSeconds = 10);
  // Changes the terminal's size (the program gets SIGWINCH) and the emulator's.
  void Resize(int rows, int columns);
  // Sends a signal to the program.
  void Kill(int signal);
  // Hangs up: closes the terminal's master side.
  void HangUp();
  // Waits for the program to end and returns its status as a shell reports it: the exit code,
  // or 128 + the signal that ended it. -1 if it is still running after the timeout.
  int WaitForExit(double timeoutSeconds = 20);
  // Whether the program is stopped (suspended), looked up in /proc.
  bool Stopped() const;
  // As a job-control shell's "bg" after the program has stopped: the shell takes the terminal
  // for itself and continues the program in the background. "fg": the program gets the
  // terminal, and is continued if it is stopped (as bash does, a job already running gets no
  // SIGCONT). Each returns once the shell has done it (false after 5 s).
  bool Background();
  bool Foreground();
  // The terminal's foreground process group.
  pid_t ForegroundGroup() const;
  pid_t ShellPid() const { return shell_; }

  const VtScreen& Screen() const { return screen_; }
  // Everything the program has written so far.
  const std::string& Output() const { return output_; }
  // The terminal's settings now, and as they were before the program started.
  termios Settings() const;
  const termios& InitialSettings() const { return initial_; }
  pid_t Pid() const { return program_; }

 private:
  // Reads what is there within `timeoutSeconds`; false when the program's side has closed.
  bool Pump(double timeoutSeconds);
  // Sends the shell `order` (SIGUSR1 "bg", SIGUSR2 "fg") and waits until `foreground` has the
  // terminal and the program runs.
  bool OrderTheShell(int order, pid_t foreground);

  Options options_;
  VtScreen screen_;
  int master_ = -1;
  pid_t shell_ = -1;    // the session leader that waits for the program
  pid_t program_ = -1;  // the program, in its own foreground process group
  termios initial_{};
  std::string output_;
  std::vector<std::size_t> answered_;  // how far output_ was searched for each answer's query
  std::size_t sizeRequests_ = 0;       // how far output_ was searched for size requests
  int status_ = -1;
  bool closed_ = false;
};

// Two sets of terminal settings are the same where it matters (modes and control characters).
bool SameSettings(const termios& a, const termios& b);

// The program run without a terminal: standard input from /dev/null, output to pipes.
struct PlainRun {
  int status = -1;  // as a shell reports it
  std::string out;
  std::string err;
};
struct PlainRunOptions {
  std::string program = IRONMAW_BINARY;
  std::vector<std::string> environment{};  // NAME=VALUE, added to the test's own
  std::string folder{};                    // the current folder, where not the test's
};
PlainRun RunWithoutTerminal(const std::vector<std::string>& arguments,
                            const PlainRunOptions& options = {});

}  // namespace ironmaw::testing

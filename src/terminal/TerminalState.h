// The terminal's state while the program runs, and the one place that knows what "restored"
// means: the settings as they were found, the normal screen, the cursor shown, auto-wrap back
// on, the kitty keyboard mode popped and the program's kitty picture deleted. The restore runs
// on every way out: the device's end, exit(), an uncaught exception (abort), and every signal
// whose default action ends the process, after which the process ends by that same signal.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string>
#include <utility>
#include <vector>

#include "display/SystemIo.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw {

// What the program turns on beyond the terminal's settings; the restore undoes each.
struct TerminalModes {
  // Auto-wrap off (rmam), on a terminal that would scroll when its last cell is written.
  bool noWrap = false;
  // Kitty pictures are in use: the restore deletes the program's image.
  bool kittyPicture = false;
  // The kitty keyboard protocol's "disambiguate escape codes" mode: entering the program's
  // state pushes it (CSI > 1 u) and the restore pops it (CSI < u). Whoever finds that the
  // terminal speaks the protocol turns this on with TerminalState::SetModes, which pushes the
  // mode at once; from then on every way out pops it, and a resume pushes it again.
  bool kittyKeyboard = false;
  // The terminal was asked to grow (CSI 8 ; rows ; columns t) to `grownRows` x `grownColumns`
  // and did: entering the program's state asks for that size (again, after a stop), and the
  // restore gives back the size it was found at, `foundRows` x `foundColumns`. All 0: the size
  // is the terminal's own.
  int grownRows = 0;
  int grownColumns = 0;
  int foundRows = 0;
  int foundColumns = 0;

  friend bool operator==(const TerminalModes&, const TerminalModes&) = default;
};

inline constexpr const char* kPushKittyKeyboard = "\x1b[>1u";
inline constexpr const char* kPopKittyKeyboard = "\x1b[<u";

// The window-size request that VTE terminals, iTerm2 and xterm (with window operations allowed)
// honour: CSI 8 ; rows ; columns t.
std::string SizeRequest(int rows, int columns);

// Whether the program switches auto-wrap off on this terminal: it wraps as soon as the last
// column is written (no newline glitch) and can be told not to.
bool NeedsNoWrap(const TerminalCaps& caps);

// The bytes that put the terminal into the program's state.
std::string EnterBytes(const TerminalCaps& caps, const TerminalModes& modes);
// The bytes that undo them. CAN comes first: it ends any sequence (a picture's APC among them)
// that a signal cut off half-written, so that what follows is read as commands of its own.
std::string RestoreBytes(const TerminalCaps& caps, const TerminalModes& modes);

// The program's settings, from the terminal's own: every key as it is typed, no echo, no
// translation of CR, no flow control; Ctrl-C, Ctrl-Z and Ctrl-\ keep their signals (ISIG), so
// they act at once whatever the program is doing.
termios ProgramSettings(const termios& saved);

// Whether this process is the foreground job of the terminal on `fd` (true where that cannot be
// told). A job in the background leaves the terminal alone until it is brought back.
bool InForeground(int fd);

class TerminalState {
 public:
  // Takes charge of the terminal whose settings are on `inFd` and whose output is `outFd`:
  // reads the settings and installs the restore for every way out. Writes nothing; Enter()
  // does. Signals ignored when the program started stay ignored (the hardware fault signals
  // excepted: ignoring a real fault is not possible). Throws TerminalError when the settings
  // cannot be read, std::logic_error when a terminal is already taken.
  TerminalState(int inFd, int outFd, const TerminalCaps& caps, const TerminalModes& modes);
  // Restores the terminal and puts back the signal actions found.
  ~TerminalState();
  TerminalState(const TerminalState&) = delete;
  TerminalState& operator=(const TerminalState&) = delete;

  // Puts the terminal into the program's state: its settings, then EnterBytes(). Marked as in
  // that state first, so that a signal from here on restores it. Returns 0 or the errno of the
  // write that failed.
  int Enter();
  // Changes what the program has turned on, and so what the restore undoes. A change of the
  // kitty keyboard mode is written at once (pushed or popped) while the terminal is in the
  // program's state; a change of size is not (the device asks for it). Returns 0 or the errno
  // of the write that failed.
  int SetModes(const TerminalModes& modes);
  const TerminalModes& Modes() const { return modes_; }
  // Whether the terminal is in the program's state (false after a restore, until Enter()).
  static bool Active();
  // Whether this process is the terminal's foreground job. A job in the background leaves the
  // terminal alone until it is brought back to the foreground.
  bool InForeground() const;
  // The signal that the terminal driver raises for character `ch` in the program's settings
  // (SIGINT, SIGQUIT or SIGTSTP for its interrupt, quit and suspend characters), or 0.
  int SignalOfCharacter(char ch) const;

  // Puts the terminal back as it was found, when it is in the program's state; otherwise does
  // nothing. Idempotent and async-signal-safe. SIGTTOU is held off meanwhile, so that a job
  // that has been put in the background restores without being stopped.
  static void Restore();

 private:
  void InstallSignalHandlers();

  int inFd_;
  int outFd_;
  TerminalCaps caps_;
  TerminalModes modes_;
  termios program_{};
  std::vector<std::pair<int, struct sigaction>> previousActions_;
};

}  // namespace ironmaw

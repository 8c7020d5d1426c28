// Waiting for what the terminal device acts on: bytes from the terminal, a change of the
// terminal's size (SIGWINCH), the return from a suspend (Ctrl-Z, SIGTSTP, then SIGCONT), or a
// deadline. The signal handlers only write one byte into a pipe of the pump's own (the self-
// pipe), so that poll() wakes at once and everything else happens outside the handlers.
#pragma once

#include <signal.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/Clock.h"

namespace ironmaw {

// Opens the file that `fd` refers to once more, as a description of the caller's own that never
// blocks a read; -1 when it cannot. A read that poll() said would not block can still block:
// the terminal driver flushes its input on Ctrl-C and Ctrl-Z (and the program's restore
// flushes it too), between the poll and the read, and a blocking read would then wait for the
// next key however long that takes. The flag is set on a new description rather than on `fd`,
// whose description the shell shares and would find non-blocking after a stop or a crash.
int OpenOwnReader(int fd);

class EventPump {
 public:
  // Waits on `inFd`, which it reads through a non-blocking description of its own (see
  // OpenOwnReader). Installs the handlers of SIGWINCH, SIGTSTP and SIGCONT (a SIGTSTP ignored
  // when the program started stays ignored). Throws TerminalError when the pipe cannot be made.
  explicit EventPump(int inFd);
  // Puts back the signal actions found and closes the pipe.
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // What is done with the terminal's input while waiting.
  enum class Input {
    kRead,    // read: the bytes come back in `input`
    kWatch,   // not read (a job in the background that read it would be stopped), only watched:
              // `inputWaiting` says bytes are there, and the wait ends at once while they are
    kIgnore,  // neither: only signals and the deadline end the wait
  };

  struct Events {
    std::string input;          // bytes read from the terminal
    bool inputWaiting = false;  // with Input::kWatch: bytes are waiting to be read
    bool resized = false;       // the terminal may have changed its size
    // The program was continued after a stop, or found itself in the background.
    bool resumed = false;
    // The terminal is gone (end of input, hang-up, an error): the reason, in one line.
    std::optional<std::string> closed;
  };

  // Waits until something happens or `wake` passes (none: no limit) and returns what happened.
  Events Wait(std::optional<Clock::time_point> wake, Input input);

 private:
  void TakeNotifications(Events& events);

  int inFd_;
  int readFd_;  // inFd_'s file, opened anew without blocking; inFd_ itself if that failed
  int pipe_[2] = {-1, -1};
  std::vector<std::pair<int, struct sigaction>> previousActions_;
};

}  // namespace ironmaw

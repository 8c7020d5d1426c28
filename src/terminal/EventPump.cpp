#include "terminal/EventPump.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "terminal/TerminalError.h"
#include "terminal/TerminalState.h"

namespace ironmaw {
namespace {

constexpr char kResized = 'w';
constexpr char kResumed = 'c';

std::atomic<int> notifyFd{-1};  // the self-pipe's write end, for the handlers
struct sigaction suspendAction;

void Notify(char what) {
  const int fd = notifyFd.load();
  if (fd < 0) return;
  const int savedErrno = errno;
  [[maybe_unused]] const ssize_t ignored = write(fd, &what, 1);
  errno = savedErrno;
}

// Ctrl-Z: the terminal is restored, then the process stops as SIGTSTP's default action would
// stop it; once continued, the pump is told, and the device takes the terminal again.
void OnSuspend(int) {
  const int savedErrno = errno;
  TerminalState::Restore();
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

// A pipe whose ends neither block nor pass to programs started later.
bool MakePipe(int fds[2]) {
  if (pipe(fds) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    const int status = fcntl(fds[i], F_GETFL);
    if (status < 0 || fcntl(fds[i], F_SETFL, status | O_NONBLOCK) != 0 ||
        fcntl(fds[i], F_SETFD, FD_CLOEXEC) != 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
  }
  return true;
}

}  // namespace

int OpenOwnReader(int fd) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

EventPump::EventPump(int inFd) : inFd_(inFd), readFd_(OpenOwnReader(inFd)) {
  if (readFd_ < 0) readFd_ = inFd_;
  if (!MakePipe(pipe_)) {
    const int error = errno;
    if (readFd_ != inFd_) close(readFd_);
    throw TerminalError(std::string("ironmaw: cannot create a pipe: ") + std::strerror(error));
  }
  notifyFd = pipe_[1];
  auto install = [&](int signal, void (*handler)(int), bool keepIgnored) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0) return;
    if (keepIgnored && previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (signal == SIGTSTP) suspendAction = action;
    if (sigaction(signal, &action, nullptr) == 0) previousActions_.emplace_back(signal, previous);
  };
  install(SIGTSTP, OnSuspend, true);
  install(SIGCONT, OnContinue, false);
  install(SIGWINCH, OnResize, false);
}

EventPump::~EventPump() {
  for (auto it = previousActions_.rbegin(); it != previousActions_.rend(); ++it) {
    sigaction(it->first, &it->second, nullptr);
  }
  notifyFd = -1;
  close(pipe_[0]);
  close(pipe_[1]);
  if (readFd_ != inFd_) close(readFd_);
}

void EventPump::TakeNotifications(Events& events) {
  char notes[64];
  for (;;) {
    const ssize_t count = read(pipe_[0], notes, sizeof notes);
    if (count <= 0) break;
    for (ssize_t i = 0; i < count; ++i) {
      events.resized = events.resized || notes[i] == kResized;
      events.resumed = events.resumed || notes[i] == kResumed;
    }
  }
}

EventPump::Events EventPump::Wait(std::optional<Clock::time_point> wake, Input input) {
  Events events;
  pollfd fds[2] = {{pipe_[0], POLLIN, 0}, {input != Input::kIgnore ? readFd_ : -1, POLLIN, 0}};
  const int ready = poll(fds, 2, WaitTimeoutMs(wake, Clock::now()));
  if (ready < 0) {
    if (errno != EINTR) {
      events.closed = std::string("ironmaw: cannot wait for the terminal: ") + std::strerror(errno);
    }
    TakeNotifications(events);
    return events;
  }
  if (fds[0].revents & POLLIN) TakeNotifications(events);
  if ((fds[1].revents & POLLIN) && input == Input::kWatch) {
    events.inputWaiting = true;
  } else if (fds[1].revents & POLLIN) {
    // A stop and a continue in the background can come between the poll and the read (Ctrl-Z,
    // then "bg", just after a key or a reply came). Read in the background, the terminal would
    // stop the job again (SIGTTIN); with SIGTTIN held off, the read fails with EIO instead, and
    // the job is told that it has to look where it now is.
    sigset_t ttin;
    sigset_t previous;
    sigemptyset(&ttin);
    sigaddset(&ttin, SIGTTIN);
    sigprocmask(SIG_BLOCK, &ttin, &previous);
    char bytes[4096];
    const ssize_t count = read(readFd_, bytes, sizeof bytes);
    const int readError = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (count > 0) {
      events.input.assign(bytes, static_cast<std::size_t>(count));
    } else if (count < 0 && readError == EIO && !InForeground(inFd_)) {
      events.resumed = true;
    } else if (count < 0 && (readError == EINTR || readError == EAGAIN)) {
      // Nothing after all: a signal came, or the input was flushed after the poll (Ctrl-C,
      // Ctrl-Z); the wait ends with whatever the signal told.
    } else {
      events.closed = "ironmaw: the terminal has closed";
    }
  } else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    events.closed = "ironmaw: the terminal has closed";
  }
  return events;
}

}  // namespace ironmaw

#include "shell/OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/SystemIo.h"

namespace ironmaw {
namespace {

using Outcome = WriteResult::Outcome;

// Symbolic links followed before giving up, as the kernel does for one path.
constexpr int kMostLinks = 40;

WriteResult Failed(std::string reason) {
  return {Outcome::kFailed, std::move(reason)};
}

WriteResult FailedWithErrno(int error) {
  return Failed(std::strerror(error));
}

// The folder part of `path`, with its slash ("" for a name in the current folder).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links from `path` until a name that is not a link, or does not exist: the
// name to write. Fails for a loop.
bool FollowLinks(std::string& path, WriteResult& failure) {
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1,
                       '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      failure = FailedWithErrno(errno);
      return false;
    }
    target.resize(static_cast<std::size_t>(length));
    // A relative target is relative to the link's own folder.
    if (target.empty() || target[0] != '/') target.insert(0, FolderOf(path));
    path = std::move(target);
  }
  failure = FailedWithErrno(ELOOP);
  return false;
}

// Whether `name` is `digits` in this process's folder of descriptors (/proc/<pid>/fd, which
// /dev/fd, /proc/self/fd and /proc/thread-self/fd lead to): the descriptor it names, or -1.
int DescriptorOfName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return -1;
  const std::string number = name.substr(slash + 1);
  if (number.empty() || number.size() > 9 ||
      number.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  char* resolved = realpath(slash == 0 ? "/" : name.substr(0, slash).c_str(), nullptr);
  if (resolved == nullptr) return -1;
  const std::string folder = resolved;
  std::free(resolved);
  const std::string process = "/proc/" + std::to_string(getpid());
  const bool ours = folder == process + "/fd" ||
                    (folder.starts_with(process + "/task/") && folder.ends_with("/fd") &&
                     folder.find('/', process.size() + 6) == folder.size() - 3);
  return ours ? std::stoi(number) : -1;
}

// The descriptor that `path` names, directly or through symbolic links (/dev/stdout and
// /dev/stderr lead to /proc/self/fd/1 and 2), or -1 for a name that is not a descriptor's.
int DescriptorNamed(std::string path) {
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    if (const int fd = DescriptorOfName(path); fd >= 0) return fd;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return -1;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return -1;
    target.resize(static_cast<std::size_t>(length));
    if (target[0] != '/') target.insert(0, FolderOf(path));
    path = std::move(target);
  }
  return -1;
}

// An open descriptor: written into where it stands, keeping its position and its append mode,
// as the shell's > and >> left them; what is written after it follows on.
WriteResult WriteThrough(int fd, std::string_view bytes) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return FailedWithErrno(errno);
  if (isatty(fd)) return {Outcome::kTerminal, "it is a terminal"};
  if (const int error = WriteAll(fd, bytes); error != 0) return FailedWithErrno(error);
  return {};
}

// A pipe or character device: opened and written into, never replaced.
WriteResult WriteInto(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FailedWithErrno(errno);
  struct stat status {};
  WriteResult result;
  const bool known = fstat(fd, &status) == 0;
  if (known && isatty(fd)) {
    result = {Outcome::kTerminal, "it is a terminal"};
  } else if (known && !S_ISFIFO(status.st_mode) && !S_ISCHR(status.st_mode)) {
    // It changed between the look and the opening; write nothing.
    result = Failed("it is no longer a pipe or a device");
  } else if (!known) {
    result = FailedWithErrno(errno);
  } else if (const int error = WriteAll(fd, bytes); error != 0) {
    result = FailedWithErrno(error);
  }
  if (close(fd) != 0 && result.outcome == Outcome::kWritten) result = FailedWithErrno(errno);
  return result;
}

// The temporary file being written, for the signal handlers: a signal that ends the process
// removes it first, then ends the process as it would have.
std::atomic<const char*> temporaryToRemove{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

void RemoveTemporaryAndEnd(int signal) {
  if (const char* name = temporaryToRemove.load(); name != nullptr) unlink(name);
  // SA_RESETHAND has put back the default action and SA_NODEFER leaves the signal unblocked.
  raise(signal);
}

// A temporary file made beside the target: removed on every way out that does not rename it,
// signals included.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folder) : name_(folder + ".ironmaw-XXXXXX") {
    // Made and recorded with every signal held off, so that none comes between the two.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
    fd_ = mkstemp(name_.data());
    error_ = errno;
    made_ = fd_ >= 0;
    if (made_) {
      temporaryToRemove = name_.c_str();
      for (int signal : SignalsThatEndTheProcess()) {
        struct sigaction found {};
        if (sigaction(signal, nullptr, &found) != 0 || found.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndEnd;
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        if (sigaction(signal, &action, nullptr) == 0) installed_.emplace_back(signal, found);
      }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (made_ && !renamed_) unlink(name_.c_str());
    for (auto it = installed_.rbegin(); it != installed_.rend(); ++it) {
      sigaction(it->first, &it->second, nullptr);
    }
    temporaryToRemove = nullptr;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return fd_; }
  int Error() const { return error_; }
  // Closes the file; 0 or the errno of the close.
  int Close() {
    const int result = close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
  }
  // Renames the closed file over `path`; 0 or the errno of the rename.
  int RenameTo(const std::string& path) {
    if (std::rename(name_.c_str(), path.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  std::string name_;
  int fd_ = -1;
  int error_ = 0;
  bool made_ = false;
  bool renamed_ = false;
  std::vector<std::pair<int, struct sigaction>> installed_;
};

// A regular file, new (`existing` empty) or replaced whole: written under a temporary name in
// its folder, so that the rename cannot cross file systems, then renamed over `path`.
WriteResult ReplaceFile(const std::string& path, const std::optional<struct stat>& existing,
                        std::string_view bytes) {
  TemporaryFile temporary(FolderOf(path));
  const int fd = temporary.Fd();
  if (fd < 0) return FailedWithErrno(temporary.Error());
  // mkstemp creates the file readable by its owner only. A replaced file keeps its permission
  // bits (and, where allowed, its owner); a new one gets the usual permissions.
  mode_t mode = 0;
  if (existing) {
    mode = existing->st_mode & 07777;
    if (fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      // Only the owner's own files or root may keep another owner; the file stays ours.
    }
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd, mode) != 0) return FailedWithErrno(errno);
  if (const int error = WriteAll(fd, bytes); error != 0) return FailedWithErrno(error);
  if (fsync(fd) != 0) return FailedWithErrno(errno);
  if (const int error = temporary.Close(); error != 0) return FailedWithErrno(error);
  if (const int error = temporary.RenameTo(path); error != 0) return FailedWithErrno(error);
  return {};
}

}  // namespace

WriteResult WriteOutputFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return Failed("no file name given");
  if (path == "-") {
    if (isatty(STDOUT_FILENO)) return {Outcome::kTerminal, "standard output is a terminal"};
    if (const int error = WriteAll(STDOUT_FILENO, bytes); error != 0) return FailedWithErrno(error);
    return {};
  }
  if (const int fd = DescriptorNamed(path); fd >= 0) return WriteThrough(fd, bytes);
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return FailedWithErrno(errno);
    // Nothing there, or a link to nothing: create the name the links end at.
    std::string target = path;
    WriteResult failure;
    if (!FollowLinks(target, failure)) return failure;
    return ReplaceFile(target, std::nullopt, bytes);
  }
  if (S_ISREG(status.st_mode)) {
    std::string target = path;
    WriteResult failure;
    if (!FollowLinks(target, failure)) return failure;
    // Replacing needs only the folder's permission; a file the user may not write is refused,
    // as writing into it would be.
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return FailedWithErrno(errno);
    return ReplaceFile(target, status, bytes);
  }
  // A pipe or a device by its own name (a descriptor's name was written through above).
  if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) return WriteInto(path, bytes);
  if (S_ISDIR(status.st_mode)) return FailedWithErrno(EISDIR);
  return Failed("it is neither a file, a pipe nor a character device");
}

std::string PrintablePath(std::string_view path) {
  std::string shown(path);
  for (char& ch : shown) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = '?';
  }
  return shown;
}

}  // namespace ironmaw

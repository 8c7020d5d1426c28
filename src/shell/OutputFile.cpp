#include "shell/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "terminal/TerminalOutput.h"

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

// A regular file, new (`existing` empty) or replaced whole: written under a temporary name in
// its folder, so that the rename cannot cross file systems, then renamed over `path`.
WriteResult ReplaceFile(const std::string& path, const std::optional<struct stat>& existing,
                        std::string_view bytes) {
  std::string temporary = FolderOf(path) + ".ironmaw-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return FailedWithErrno(errno);
  const auto discard = [&](int error) {
    close(fd);
    unlink(temporary.c_str());
    return FailedWithErrno(error);
  };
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
  if (fchmod(fd, mode) != 0) return discard(errno);
  if (const int error = WriteAll(fd, bytes); error != 0) return discard(error);
  if (fsync(fd) != 0) return discard(errno);
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    return FailedWithErrno(error);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    return FailedWithErrno(error);
  }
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
  // A pipe or a device is reached through /dev/stdout and /proc/self/fd links too, whose
  // targets are not names; it is opened through the name given.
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

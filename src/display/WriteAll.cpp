// WriteAll alone, in a file of its own: the front executable (shell/main/front.cpp), built
// without the C++ standard library, writes its help and version text with it too.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "display/SystemIo.h"

namespace ironmaw {

int WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written > 0) {
      data += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{fd, POLLOUT, 0};
      if (poll(&out, 1, -1) < 0 && errno != EINTR) return errno;
    } else {
      return written < 0 ? errno : EIO;
    }
  }
  return 0;
}

}  // namespace ironmaw

// Writing to the terminal: every byte of an update in order, whatever interrupts the write.
// The bytes themselves come from the terminfo description (TerminalCaps) and the renderer.
#pragma once

#include <cstddef>
#include <string_view>

namespace ironmaw {

// Writes all of `bytes` to `fd`, going on after a signal (EINTR) and waiting for room when the
// descriptor is non-blocking and full (EAGAIN). Returns 0, or the errno of the write that
// failed. Async-signal-safe (write and poll only), so the restore in a signal handler uses it.
int WriteAll(int fd, const char* data, std::size_t length);
inline int WriteAll(int fd, std::string_view bytes) {
  return WriteAll(fd, bytes.data(), bytes.size());
}

}  // namespace ironmaw

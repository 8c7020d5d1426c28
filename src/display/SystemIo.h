// What the program needs of the system wherever it writes to a descriptor or must clean up
// before a signal ends it: the terminal device, the exports and the help text share these.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace ironmaw {

// Writes all of `bytes` to `fd`, going on after a signal (EINTR) and waiting for room when the
// descriptor is non-blocking and full (EAGAIN). Returns 0, or the errno of the write that
// failed. Async-signal-safe (write and poll only), so a restore in a signal handler uses it.
int WriteAll(int fd, const char* data, std::size_t length);
inline int WriteAll(int fd, std::string_view bytes) {
  return WriteAll(fd, bytes.data(), bytes.size());
}

// Every signal whose default action ends the process and that a program can catch (the real-
// time signals included), in increasing order.
const std::vector<int>& SignalsThatEndTheProcess();

}  // namespace ironmaw

// Writing to a descriptor (the terminal, an export's target): every byte arrives, in order,
// through a full non-blocking pipe; a reader that has gone is an error, not a hang.
#include "display/SystemIo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace ironmaw {
namespace {

TEST(SystemIo, EveryByteArrivesThroughAFullPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  std::string bytes(1 << 20, '\0');  // many times the pipe's buffer
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
  std::string received;
  std::thread reader([&] {
    char chunk[8192];
    for (ssize_t count; (count = read(fds[0], chunk, sizeof chunk)) > 0;) {
      received.append(chunk, static_cast<std::size_t>(count));
    }
  });
  EXPECT_EQ(WriteAll(fds[1], bytes), 0);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes";
}

TEST(SystemIo, AReaderThatHasGoneIsAnError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGPIPE, &ignore, &previous);
  EXPECT_EQ(WriteAll(fds[1], "gone"), EPIPE);
  sigaction(SIGPIPE, &previous, nullptr);
  close(fds[1]);
  EXPECT_EQ(WriteAll(fds[1], "closed"), EBADF);
  EXPECT_EQ(WriteAll(fds[1], ""), 0);  // nothing to write is no error
}

}  // namespace
}  // namespace ironmaw

/*
 * Checks WriteOutputFile against the real file system, both by the result it returns and by what
 * it leaves on disk. A table pairs a function that prepares a target in a fresh temporary folder
 * with the expected outcome, reason and final state, and one loop takes each case through prepare,
 * write, undo and check. The undo step has to come before the checks, because cases redirect
 * standard output, lower limits or switch user for the whole test process. Bytes sent to a pipe or
 * FIFO are gathered on a thread and compared once the writing end is closed. A separate test forks
 * a child that a signal kills during the write.
 */
#include "shell/OutputFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace ironmaw {
namespace {

namespace fs = std::filesystem;
using Outcome = WriteResult::Outcome;

// A file that cannot be opened reads as an empty string, just like an empty file, so the cases
// also compare the folder's names.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is destroyed at the end of its statement, so the text is flushed and closed
// before chmod runs. That lets a case ask for a read-only mode such as 0444. Setting the mode with
// chmod also keeps the umask from altering it.
void WriteFile(const fs::path& path, const std::string& text, mode_t mode) {
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

mode_t ModeOf(const fs::path& path) {
  // stat follows symbolic links, so a link gives the mode of its target. The mask drops the file
  // type: a regular file's 0100640 becomes 0640.
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The inode number tells whether a name still belongs to the same file, which equal contents or
// modes could not show.
ino_t InodeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

// Reads a descriptor to its end on a thread of its own (a pipe, a FIFO), so that the writer
// never blocks on a full pipe.
class Reader {
 public:
  // The descriptor is opened on the new thread, not by the caller, because opening a FIFO for
  // reading blocks until someone opens it for writing. Done on the test's own thread, that would
  // wait for a write that could not start yet.
  explicit Reader(std::function<int()> open)
      : thread_([this, open] {
          const int fd = open();
          char buffer[4096];
          // The loop ends when read returns 0, once the last writing end is closed, or a negative
          // value on an error, which includes a failed open.
          for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text_.append(buffer, n);
          close(fd);
        }) {}
  // Joining waits for the end of the data and makes text_ readable from this thread. Call it only
  // after the test has closed its own writing end, or it blocks forever.
  std::string Text() {
    if (thread_.joinable()) thread_.join();
    return text_;
  }
  // Destroying a thread that is still joinable ends the program, so a case that never calls Text
  // still has to join here.
  ~Reader() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  // Must stay declared before thread_: members are built in order, and the thread starts appending
  // to this string as soon as it exists.
  std::string text_;
  std::thread thread_;
};

// Each case runs in a fresh folder; `Set` may point standard output elsewhere until the write
// is done, or change the process's limits, and `after` undoes it.
class Target {
 public:
  Target() {
    // mkdtemp fills in the six X characters in place, so it needs a writable string, which
    // afterwards holds the real folder name. It creates the folder with mode 0700.
    std::string pattern = (fs::temp_directory_path() / "ironmaw-output-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    chmod(folder.c_str(), 0755);  // searchable by the unprivileged user of one case
  }
  ~Target() {
    // Comes before the members are destroyed: if standard output is still a pipe, restoring it
    // closes the writing end, without which the Reader's join would never return.
    RestoreStdout();
    fs::permissions(folder, fs::perms::all, fs::perm_options::add);
    // Entries can be removed only from a folder that is writable, so folders such as the 0555 one
    // get their permissions back first. The iterator reports a folder before it descends into it,
    // so the change is in time for the walk too. symlink_status keeps links from being followed.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (fs::is_directory(entry.symlink_status())) {
        fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add);
      }
    }
    fs::remove_all(folder);
  }
  // Standard output goes to `fd` until RestoreStdout (which closes `fd`).
  void StdoutTo(int fd) {
    // Text still buffered by the test framework must reach the real output before descriptor 1 is
    // switched, or it would end up in the target and spoil the comparison.
    std::fflush(stdout);
    savedStdout_ = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    // Leaves descriptor 1 as the only copy held here, so replacing it later really closes a pipe's
    // writing end and the Reader sees the end.
    close(fd);
  }
  void RestoreStdout() {
    // Does nothing when output is not redirected, so both a case's `after` and the destructor may
    // call it.
    if (savedStdout_ < 0) return;
    dup2(savedStdout_, STDOUT_FILENO);
    close(savedStdout_);
    savedStdout_ = -1;
  }
  // Every name in the folder, at any depth, relative to it.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    // The iterator lists symbolic links by their own names, dangling ones included, and does not
    // enter folders through them.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      names.insert(entry.path().lexically_relative(folder).string());
    }
    return names;
  }

  fs::path folder;
  // Run once, between the write and the checks. The empty default lets the loop call it for cases
  // with nothing to undo.
  std::function<void()> after = [] {};
  // Set only by cases whose bytes go to a pipe or FIFO; their checks read them through Text.
  std::unique_ptr<Reader> reader;
  std::string terminalName;

 private:
  // A copy of the real standard output while it is redirected, or -1 when it is not.
  int savedStdout_ = -1;
};

// A pseudo-terminal's far side, opened on `target`'s behalf (the near side stays open so that
// the terminal exists); returns the far side.
int OpenTerminal(Target& target) {
  // O_NOCTTY, here and on the far side, keeps the terminal from becoming the controlling terminal
  // of the test process.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  target.terminalName = ptsname(master);
  const int slave = open(target.terminalName.c_str(), O_WRONLY | O_NOCTTY);
  // Replaces any earlier `after`, so callers that need more undone must copy this one and wrap it.
  target.after = [master] { close(master); };
  return slave;
}

// Standard output into a pipe read by a Reader.
void StdoutToPipe(Target& target) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The read end is captured by value because `ends` is gone once this function returns, while the
  // thread may not have run yet.
  target.reader = std::make_unique<Reader>([fd = ends[0]] { return fd; });
  target.StdoutTo(ends[1]);
  // Restoring standard output closes the last writing end, which is what lets the check's call to
  // Text return.
  target.after = [&target] { target.RestoreStdout(); };
}

// Standard output made a terminal (a pseudo-terminal's slave side) until the case ends.
void StdoutToTerminal(Target& target) {
  // OpenTerminal sets `after` to close the near side. The lines below wrap that in a function that
  // first puts standard output back, so descriptor 1 no longer refers to the terminal when its
  // near side goes away.
  target.StdoutTo(OpenTerminal(target));
  const auto closeMaster = target.after;
  target.after = [&target, closeMaster] {
    target.RestoreStdout();
    closeMaster();
  };
}

TEST(OutputFile, EveryKindOfTarget) {
  std::string bytes;
  // 5000 letters: more than the Reader takes in one read of 4096 bytes, and well past the
  // 1000-byte limit of the full-disk case. The running alphabet makes most lost or misplaced
  // pieces visible.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>('a' + i % 26);
  // Fixes the mask so that the expected mode of a new file does not depend on who runs the test:
  // 0666 without 022 is 0644. The old mask is put back at the end.
  const mode_t mask = umask(022);
  const bool root = geteuid() == 0;

  // One row of the table. `make` runs before the write and may set the target's `after` and
  // `reader`; `check` runs after the undo step, with standard output, limits and user back to
  // normal.
  struct Case {
    const char* what;
    // Makes the target in the case's folder; returns the path to write.
    std::function<std::string(Target&)> make;
    Outcome outcome;
    std::string reason;  // for kFailed and kTerminal
    // What must hold afterwards; the folder never holds a temporary file.
    std::function<void(Target&)> check;
  };
  const Case cases[] = {
      {"a new file", [](Target& t) { return (t.folder / "map.png").string(); }, Outcome::kWritten,
       "",
       [&](Target& t) {
         EXPECT_EQ(ReadFile(t.folder / "map.png"), bytes);
         EXPECT_EQ(ModeOf(t.folder / "map.png"), 0644u);
         EXPECT_EQ(t.Names(), std::set<std::string>{"map.png"});
       }},
      {"an existing file: replaced whole, keeping its permission bits",
       [](Target& t) {
         // The old text is far longer than the new, so writing over it without truncation would
         // leave a tail of x. Mode 0640 differs from the 0644 of a new file, so the check can tell
         // that the bits were carried over.
         WriteFile(t.folder / "map.png", std::string(100000, 'x'), 0640);
         // The inode is captured now, while the old file still has the name, and compared after
         // the write.
         t.after = [&t, inode = InodeOf(t.folder / "map.png")] {
           // A new file took the name (nothing was written into the old one).
           EXPECT_NE(InodeOf(t.folder / "map.png"), inode);
         };
         return (t.folder / "map.png").string();
       },
       Outcome::kWritten, "",
       [&](Target& t) {
         EXPECT_EQ(ReadFile(t.folder / "map.png"), bytes);
         EXPECT_EQ(ModeOf(t.folder / "map.png"), 0640u);
         EXPECT_EQ(t.Names(), std::set<std::string>{"map.png"});
       }},
      {"a symbolic link to a file: the file is replaced, the link stays",
       [](Target& t) {
         WriteFile(t.folder / "real.png", "old", 0600);
         fs::create_symlink("real.png", t.folder / "link.png");
         return (t.folder / "link.png").string();
       },
       Outcome::kWritten, "",
       [&](Target& t) {
         EXPECT_EQ(fs::read_symlink(t.folder / "link.png"), "real.png");
         EXPECT_EQ(ReadFile(t.folder / "real.png"), bytes);
         EXPECT_EQ(ModeOf(t.folder / "real.png"), 0600u);
         EXPECT_EQ(t.Names(), (std::set<std::string>{"link.png", "real.png"}));
       }},
      {"a chain of relative links through another folder",
       [](Target& t) {
         fs::create_directory(t.folder / "sub");
         WriteFile(t.folder / "end.png", "old", 0644);
         // The path resolves as start.png, then sub/middle.png, then ../end.png taken from sub,
         // which is end.png in the case's folder. Each relative link must be resolved against the
         // folder holding that link; taken from the case's folder, ../end.png would point outside
         // it.
         fs::create_symlink("sub/middle.png", t.folder / "start.png");
         fs::create_symlink("../end.png", t.folder / "sub" / "middle.png");
         return (t.folder / "start.png").string();
       },
       Outcome::kWritten, "",
       [&](Target& t) {
         EXPECT_TRUE(fs::is_symlink(t.folder / "start.png"));
         EXPECT_TRUE(fs::is_symlink(t.folder / "sub" / "middle.png"));
         EXPECT_EQ(ReadFile(t.folder / "end.png"), bytes);
         EXPECT_EQ(t.Names(),
                   (std::set<std::string>{"end.png", "start.png", "sub", "sub/middle.png"}));
       }},
      {"a dangling link: its target is created",
       [](Target& t) {
         fs::create_symlink("made.png", t.folder / "link.png");
         return (t.folder / "link.png").string();
       },
       Outcome::kWritten, "",
       [&](Target& t) {
         EXPECT_EQ(fs::read_symlink(t.folder / "link.png"), "made.png");
         EXPECT_EQ(ReadFile(t.folder / "made.png"), bytes);
         EXPECT_EQ(t.Names(), (std::set<std::string>{"link.png", "made.png"}));
       }},
      {"a dangling link into a missing folder",
       [](Target& t) {
         fs::create_symlink("nowhere/made.png", t.folder / "link.png");
         return (t.folder / "link.png").string();
       },
       Outcome::kFailed, "No such file or directory",
       [&](Target& t) { EXPECT_EQ(t.Names(), std::set<std::string>{"link.png"}); }},
      {"a loop of links",
       [](Target& t) {
         // a.png leads to b.png and back again, so following the links never reaches a file and
         // has to stop with an error.
         fs::create_symlink("b.png", t.folder / "a.png");
         fs::create_symlink("a.png", t.folder / "b.png");
         return (t.folder / "a.png").string();
       },
       Outcome::kFailed, "Too many levels of symbolic links",
       [&](Target& t) {
         EXPECT_EQ(t.Names(), (std::set<std::string>{"a.png", "b.png"}));
       }},
      {"a FIFO: written into, never replaced",
       [](Target& t) {
         const fs::path fifo = t.folder / "fifo";
         EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
         // The write needs this reader: opening a FIFO for writing normally blocks until its other
         // end is open.
         t.reader = std::make_unique<Reader>([fifo] { return open(fifo.c_str(), O_RDONLY); });
         return fifo.string();
       },
       Outcome::kWritten, "",
       [&](Target& t) {
         EXPECT_EQ(t.reader->Text(), bytes);
         EXPECT_TRUE(fs::is_fifo(t.folder / "fifo"));
         EXPECT_EQ(t.Names(), std::set<std::string>{"fifo"});
       }},
      {"a character device: written into, never replaced",
       [](Target&) { return std::string("/dev/null"); }, Outcome::kWritten, "",
       [&](Target&) { EXPECT_TRUE(fs::is_character_file("/dev/null")); }},
      {"a full device", [](Target&) { return std::string("/dev/full"); }, Outcome::kFailed,
       "No space left on device",
       [&](Target&) { EXPECT_TRUE(fs::is_character_file("/dev/full")); }},
      {"a folder",
       [](Target& t) {
         fs::create_directory(t.folder / "taken.png");
         return (t.folder / "taken.png").string();
       },
       Outcome::kFailed, "Is a directory",
       [&](Target& t) { EXPECT_EQ(t.Names(), std::set<std::string>{"taken.png"}); }},
      {"a socket",
       [](Target& t) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = (t.folder / "socket").string();
         // Copies at most one byte less than the field holds; as the address starts zeroed, the
         // path stays zero-terminated.
         path.copy(address.sun_path, sizeof address.sun_path - 1);
         EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         t.after = [fd] { close(fd); };
         return path;
       },
       Outcome::kFailed, "it is neither a file, a pipe nor a character device",
       [&](Target& t) { EXPECT_EQ(t.Names(), std::set<std::string>{"socket"}); }},
      {"a missing folder", [](Target& t) { return (t.folder / "missing" / "map.png").string(); },
       Outcome::kFailed, "No such file or directory",
       [&](Target& t) { EXPECT_EQ(t.Names(), std::set<std::string>{}); }},
      {"a folder without write permission",
       [root](Target& t) {
         fs::create_directory(t.folder / "locked");
         // The file itself is writable by everyone, so the refusal can come only from the folder.
         // It must be created before the folder loses its write permission below.
         WriteFile(t.folder / "locked" / "map.png", "old", 0666);
         chmod((t.folder / "locked").c_str(), 0555);
         // Root may write anywhere: the write runs as an unprivileged user instead.
         if (root) {
           // Only the effective user changes; the real user stays root, which is why `after` can
           // switch back. The case folder's mode 0755 lets this user reach the path.
           EXPECT_EQ(seteuid(65534), 0);
           t.after = [] { EXPECT_EQ(seteuid(0), 0); };
         }
         return (t.folder / "locked" / "map.png").string();
       },
       Outcome::kFailed, "Permission denied",
       [&](Target& t) {
         EXPECT_EQ(ReadFile(t.folder / "locked" / "map.png"), "old");
         EXPECT_EQ(t.Names(), (std::set<std::string>{"locked", "locked/map.png"}));
       }},
      {"a file without write permission in a folder with it: refused, as > would",
       [root](Target& t) {
         fs::create_directory(t.folder / "open");
         // Set by chmod because the umask would reduce a new folder to 0755, which the
         // unprivileged user could not write. The folder would thus permit a replacement, and only
         // the file's own 0444 stands against it.
         chmod((t.folder / "open").c_str(), 0777);
         WriteFile(t.folder / "open" / "map.png", "old", 0444);
         if (root) {
           EXPECT_EQ(seteuid(65534), 0);
           t.after = [] { EXPECT_EQ(seteuid(0), 0); };
         }
         return (t.folder / "open" / "map.png").string();
       },
       Outcome::kFailed, "Permission denied",
       [&](Target& t) {
         EXPECT_EQ(ReadFile(t.folder / "open" / "map.png"), "old");
         EXPECT_EQ(t.Names(), (std::set<std::string>{"open", "open/map.png"}));
       }},
      {"a full disk (a file size limit): the old file untouched",
       [](Target& t) {
         WriteFile(t.folder / "map.png", "old", 0644);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         // Only the soft limit is lowered; the hard limit stays, so `after` can raise the soft one
         // again. The 5000 bytes cannot fit in 1000.
         rlimit small = limit;
         small.rlim_cur = 1000;
         setrlimit(RLIMIT_FSIZE, &small);
         // By default this signal would end the test process. Ignored, it lets the write fail with
         // an error that can be reported.
         std::signal(SIGXFSZ, SIG_IGN);
         t.after = [limit] {
           setrlimit(RLIMIT_FSIZE, &limit);
           std::signal(SIGXFSZ, SIG_DFL);
         };
         return (t.folder / "map.png").string();
       },
       Outcome::kFailed, "File too large",
       [&](Target& t) {
         EXPECT_EQ(ReadFile(t.folder / "map.png"), "old");
         EXPECT_EQ(t.Names(), std::set<std::string>{"map.png"});
       }},
      {"- with standard output a pipe",
       [](Target& t) {
         StdoutToPipe(t);
         return std::string("-");
       },
       Outcome::kWritten, "", [&](Target& t) { EXPECT_EQ(t.reader->Text(), bytes); }},
      {"- with standard output a terminal",
       [](Target& t) {
         StdoutToTerminal(t);
         return std::string("-");
       },
       Outcome::kTerminal, "standard output is a terminal", [&](Target&) {}},
      {"/dev/stdout, a pipe",
       [](Target& t) {
         StdoutToPipe(t);
         return std::string("/dev/stdout");
       },
       Outcome::kWritten, "", [&](Target& t) { EXPECT_EQ(t.reader->Text(), bytes); }},
      {"/dev/stdout, a terminal",
       [](Target& t) {
         StdoutToTerminal(t);
         return std::string("/dev/stdout");
       },
       Outcome::kTerminal, "it is a terminal", [&](Target&) {}},
      {"/dev/stdout, a file",
       [](Target& t) {
         t.StdoutTo(open((t.folder / "out.png").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
         t.after = [&t] { t.RestoreStdout(); };
         return std::string("/dev/stdout");
       },
       Outcome::kWritten, "",
       [&](Target& t) {
         EXPECT_EQ(ReadFile(t.folder / "out.png"), bytes);
         EXPECT_EQ(t.Names(), std::set<std::string>{"out.png"});
       }},
      // A descriptor's name is written through the descriptor: what the shell opened for
      // the program keeps its file, its position and its append mode.
      {"/dev/stdout, a file opened with >>: appended to, the same file",
       [](Target& t) {
         WriteFile(t.folder / "log", "prev\n", 0644);
         t.StdoutTo(open((t.folder / "log").c_str(), O_WRONLY | O_APPEND));
         // Appending must keep the inode, the opposite of the ordinary existing file, where it has
         // to change.
         t.after = [&t, inode = InodeOf(t.folder / "log")] {
           t.RestoreStdout();
           EXPECT_EQ(InodeOf(t.folder / "log"), inode);
         };
         return std::string("/dev/stdout");
       },
       Outcome::kWritten, "",
       [&](Target& t) {
         EXPECT_EQ(ReadFile(t.folder / "log"), "prev\n" + bytes);
         EXPECT_EQ(t.Names(), std::set<std::string>{"log"});
       }},
      {"/dev/stdout, a file the shell goes on writing: written where it stands, then the rest",
       [](Target& t) {
         t.StdoutTo(open((t.folder / "f").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
         // Written directly, without a buffer, so the shared file position is at 5 when the export
         // starts. The export's 5000 bytes move it to 5005, where the trailer follows. An export
         // that opened the file anew would start at 0 and overwrite the head.
         EXPECT_EQ(write(STDOUT_FILENO, "head\n", 5), 5);
         t.after = [&t] {
           // { ironmaw --export-map /dev/stdout; echo trailer; } > f
           EXPECT_EQ(write(STDOUT_FILENO, "trailer\n", 8), 8);
           t.RestoreStdout();
         };
         return std::string("/dev/stdout");
       },
       Outcome::kWritten, "",
       [&](Target& t) { EXPECT_EQ(ReadFile(t.folder / "f"), "head\n" + bytes + "trailer\n"); }},
      {"/dev/stderr, a file opened with >>",
       [](Target& t) {
         WriteFile(t.folder / "log", "prev\n", 0644);
         std::fflush(stderr);
         // Does by hand for standard error what StdoutTo does for standard output, with the saved
         // copy held by `after`.
         const int saved = dup(STDERR_FILENO);
         const int fd = open((t.folder / "log").c_str(), O_WRONLY | O_APPEND);
         dup2(fd, STDERR_FILENO);
         close(fd);
         t.after = [saved] {
           dup2(saved, STDERR_FILENO);
           close(saved);
         };
         return std::string("/dev/stderr");
       },
       Outcome::kWritten, "",
       [&](Target& t) { EXPECT_EQ(ReadFile(t.folder / "log"), "prev\n" + bytes); }},
      {"/dev/fd/N, /proc/self/fd/N and /proc/<pid>/fd/N of a file opened for appending",
       [](Target& t) {
         WriteFile(t.folder / "log", "prev\n", 0644);
         const int fd = open((t.folder / "log").c_str(), O_WRONLY | O_APPEND);
         // Three exports in a row, each by another name of the same descriptor.
         for (const std::string& name :
              {std::string("/proc/self/fd/"), "/proc/" + std::to_string(getpid()) + "/fd/"}) {
           // These two exports happen while the case is being prepared and add one x each, hence
           // the "xx" before the bytes of the third, which the loop makes through the returned
           // /dev/fd name.
           EXPECT_EQ(WriteOutputFile(name + std::to_string(fd), "x").outcome, Outcome::kWritten)
               << name;
         }
         t.after = [fd] { close(fd); };
         return "/dev/fd/" + std::to_string(fd);
       },
       Outcome::kWritten, "",
       [&](Target& t) {
         EXPECT_EQ(ReadFile(t.folder / "log"), "prev\nxx" + bytes);
         EXPECT_EQ(t.Names(), std::set<std::string>{"log"});
       }},
      {"/dev/fd/N of a descriptor that is not open",
       [](Target&) { return std::string("/dev/fd/987"); }, Outcome::kFailed, "Bad file descriptor",
       [&](Target&) {}},
      {"/dev/fd/N of a terminal",
       [](Target& t) {
         const int fd = OpenTerminal(t);
         // Copied before `after` is replaced, so the near side is still closed, after the far one.
         const auto closeMaster = t.after;
         t.after = [fd, closeMaster] {
           close(fd);
           closeMaster();
         };
         return "/dev/fd/" + std::to_string(fd);
       },
       Outcome::kTerminal, "it is a terminal", [&](Target&) {}},
      {"no name", [](Target&) { return std::string(); }, Outcome::kFailed, "no file name given",
       [&](Target&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target target;
    const std::string path = c.make(target);
    const WriteResult result = WriteOutputFile(path, bytes);
    // Runs before any expectation so that failure messages reach the real output, a pipe's reader
    // gets its end of data, and the checks and the folder's removal run as the original user.
    target.after();
    EXPECT_EQ(result.outcome, c.outcome) << result.reason;
    EXPECT_EQ(result.reason, c.reason);
    c.check(target);
    // Applies to failed writes as well: a temporary file, known by this part of its name, must not
    // survive any outcome.
    for (const std::string& name : target.Names()) {
      EXPECT_EQ(name.find(".ironmaw-"), std::string::npos) << name;
    }
  }
  umask(mask);
}

// A signal that ends the process while a file is being written removes the temporary file
// first, and the process still ends by that signal. The file size limit raises SIGXFSZ in
// the middle of the write, as a full quota would stop it.
TEST(OutputFile, ASignalDuringTheWriteLeavesNoTemporaryFile) {
  Target target;
  WriteFile(target.folder / "map.png", "old", 0644);
  const std::string path = (target.folder / "map.png").string();
  // The write runs in a child because the signal is meant to kill the process. The lowered limits
  // also stay in the child.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A signal that is ignored stays ignored across fork, so the default action is set explicitly.
    std::signal(SIGXFSZ, SIG_DFL);
    // The default action of SIGXFSZ also dumps core; a limit of 0 keeps a core file from being
    // left behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit small{};
    getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    WriteOutputFile(path, std::string(5000, 'x'));
    // Reached only if the signal did not end the child, which then fails the WIFSIGNALED check.
    // _exit runs no destructors, so the child cannot delete the folder the parent is about to
    // inspect.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WTERMSIG means something only for a process ended by a signal, so this has to stop the test
  // when it fails.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(target.Names(), std::set<std::string>{"map.png"});
  EXPECT_EQ(ReadFile(target.folder / "map.png"), "old");
}

TEST(OutputFile, PrintablePathHidesControlCharacters) {
  // The newline, the escape character and 0x7f each become one question mark, while the printable
  // [2J after the escape stays as it is.
  EXPECT_EQ(PrintablePath("a\nb\x1b[2J\x7f.png"), "a?b?[2J?.png");
}

}  // namespace
}  // namespace ironmaw

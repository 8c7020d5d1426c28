// The real program in its window on a virtual X display (Xvfb) of its own: F1 typed as a real
// key event shows the map, whose pixels read back from the X server are the exported map's;
// closing the window ends the program with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "XClient.h"
#include "display/ProgramIcon.h"
#include "document/MapExport.h"
#include "support/Programs.h"
#include "window/Window.h"

namespace ironmaw {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Xvfb on a display number it picks itself, gone when this is destroyed.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    // Servers started at the same moment can take the same display (each may read the other's
    // half-written lock file as stale), so starts are taken one at a time, under the same lock
    // that tools/xterm-shot.sh takes.
    const char* folder = std::getenv("TMPDIR");
    const std::string lockPath =
        std::string(folder != nullptr ? folder : "/tmp") + "/.xvfb-start.lock";
    const int lock = open(lockPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (lock >= 0) flock(lock, LOCK_EX);
    Start();
    if (lock >= 0) close(lock);
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when Xvfb did not start.
  const std::string& Name() const { return name_; }

 private:
  void Start() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display's number and a line end once it accepts clients.
    std::string number;
    const Clock::time_point deadline = Clock::now() + 20s;
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
      pollfd in{fds[0], POLLIN, 0};
      if (poll(&in, 1, 100) <= 0) continue;
      char buffer[16];
      const ssize_t count = read(fds[0], buffer, sizeof buffer);
      if (count <= 0) break;
      number.append(buffer, static_cast<std::size_t>(count));
    }
    close(fds[0]);
    const std::size_t end = number.find('\n');
    if (end != std::string::npos) name_.append(":").append(number, 0, end);
  }

  pid_t pid_ = -1;
  std::string name_;
};

// The program with --window on `display`. In the sanitizer build, the few bytes that libdbus
// (which SDL uses on X11) keeps until the process ends are not the program's leak.
pid_t StartProgram(const std::string& display, const std::string& leakSuppressions) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("LSAN_OPTIONS", ("suppressions=" + leakSuppressions).c_str(), 1);
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(IRONMAW_BINARY, IRONMAW_BINARY, "--window", "--scale=exact", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The program's exit status, or nothing when it has not ended by the deadline.
std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

// The exported map, 640x400 grey values.
std::vector<std::uint8_t> ExportedMap() {
  std::string folder = (std::filesystem::temp_directory_path() / "ironmaw-window-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return {};
  const std::string path = folder + "/map.png";
  std::string error;
  std::vector<std::uint8_t> grey;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::string png;
  if (MapPng(png, error) && (std::ofstream(path, std::ios::binary) << png) &&
      png_image_begin_read_from_file(&image, path.c_str())) {
    image.format = PNG_FORMAT_GRAY;
    grey.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) grey.clear();
  }
  std::filesystem::remove_all(folder);
  return grey;
}

// Pixels of the window that differ from the map at the window's whole scale, in a black border.
long MapMismatches(const std::vector<std::uint32_t>& pixels, int width, int height,
                   const std::vector<std::uint8_t>& map) {
  if (pixels.size() != static_cast<std::size_t>(width) * height) return -1;
  const WindowLayout layout = LayoutFor(width, height);
  long mismatches = 0;
  for (int y = 0; y < height; ++y) {
    for (int px = 0; px < width; ++px) {
      const int mx = px - layout.x;
      const int my = y - layout.y;
      std::uint32_t expected = 0;  // the menu's border, black
      if (mx >= 0 && my >= 0 && mx < layout.width && my < layout.height) {
        const std::size_t i =
            static_cast<std::size_t>((my / layout.scale) * 640 + mx / layout.scale);
        expected = map[i] ? 0xFFFFFF : 0;
      }
      mismatches += pixels[static_cast<std::size_t>(y) * width + px] != expected;
    }
  }
  return mismatches;
}

TEST(WindowProgram, F1ShowsTheExportedMapAndClosingTheWindowEndsWithStatusZero) {
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (!testing::OnPath(tool)) {
      GTEST_SKIP() << tool << " is not installed; this test needs Xvfb and xdotool (the desktop "
                   << "tests' packages: apt-get install xvfb xauth xdotool)";
    }
  }
  const std::vector<std::uint8_t> map = ExportedMap();
  ASSERT_EQ(map.size(), 640u * 400u);
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start: install xvfb";
  testing::XClient x(display.Name());
  ASSERT_TRUE(x.Connected());

  const std::string suppressions =
      (std::filesystem::temp_directory_path() / ("ironmaw-lsan-" + std::to_string(getpid())))
          .string();
  {
    std::ofstream file(suppressions);
    file << "leak:libdbus-1.so\n";
  }
  const pid_t program = StartProgram(display.Name(), suppressions);
  ASSERT_GT(program, 0);
  unsigned long window = 0;
  for (const Clock::time_point deadline = Clock::now() + 20s;
       window == 0 && Clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
    window = x.FindWindow("ironmaw");
  }
  if (window == 0) kill(program, SIGKILL);
  ASSERT_NE(window, 0u) << "the program's window did not appear";
  EXPECT_EQ(x.Title(window), "ironmaw \u2014 RAIDERS OF THE IRONMAW CLAN");
  // Its own class, which its desktop entry names, and the program's icon.
  EXPECT_EQ(x.Class(window), kWindowClass);
  int iconWidth = 0;
  int iconHeight = 0;
  EXPECT_EQ(x.Icon(window, iconWidth, iconHeight), ProgramIcon());
  EXPECT_EQ(iconWidth, kIconSide);
  EXPECT_EQ(iconHeight, kIconSide);

  // F1 as the keyboard would send it, during the title: it waits and acts in the menu.
  x.Focus(window);
  const std::string f1 = "DISPLAY=" + display.Name() + " xdotool key F1";
  ASSERT_EQ(std::system(f1.c_str()), 0) << "xdotool failed: install xdotool";

  // The title lasts five seconds, then the menu takes F1.
  long mismatches = -1;
  int width = 0;
  int height = 0;
  for (const Clock::time_point deadline = Clock::now() + 30s;
       mismatches != 0 && Clock::now() < deadline; std::this_thread::sleep_for(100ms)) {
    const std::vector<std::uint32_t> pixels = x.Pixels(window, width, height);
    mismatches = MapMismatches(pixels, width, height, map);
  }
  EXPECT_EQ(mismatches, 0) << "window " << width << "x" << height;
  EXPECT_EQ(LayoutFor(width, height).scale, 2) << "opened at 2x on a 1600x1000 screen";

  // Alt-Enter with no window manager to carry out the full-screen request: the window keeps
  // its size, and the picture fits the window it has, whole and centred; Alt-Enter again
  // toggles back. Non-ASCII characters typed meanwhile are no keys and change nothing.
  for (const char* typed : {"alt+Return", "alt+Return", "aacute eacute Greek_alpha"}) {
    const std::string key = "DISPLAY=" + display.Name() + " xdotool key " + typed;
    ASSERT_EQ(std::system(key.c_str()), 0);
    std::this_thread::sleep_for(300ms);
    mismatches = -1;
    for (const Clock::time_point deadline = Clock::now() + 5s;
         mismatches != 0 && Clock::now() < deadline; std::this_thread::sleep_for(100ms)) {
      mismatches = MapMismatches(x.Pixels(window, width, height), width, height, map);
    }
    EXPECT_EQ(mismatches, 0) << "after " << typed << ": window " << width << "x" << height;
  }

  // The window's close button: the window manager's request to close.
  x.RequestClose(window);
  // At once: the farewell's five seconds are not shown.
  const std::optional<int> status = WaitForExit(program, 4s);
  if (!status) kill(program, SIGKILL);
  EXPECT_EQ(status, std::optional<int>(0));
  std::filesystem::remove(suppressions);
}

// The desktop entry that starts the window names the window's class, so that the desktop shows
// the window under that entry (its name and icon) rather than as an unknown program.
TEST(WindowProgram, TheDesktopEntryNamesTheWindowsClass) {
  // The entry is a template: the install fills in the program's folder.
  std::ifstream entry(std::string(IRONMAW_DIST) + "/" + kWindowClass + ".desktop.in");
  ASSERT_TRUE(entry) << "no desktop entry named after the class " << kWindowClass;
  std::vector<std::string> classes;
  bool window = false;
  for (std::string line; std::getline(entry, line);) {
    if (line.rfind("StartupWMClass=", 0) == 0) classes.push_back(line.substr(15));
    window = window || (line.rfind("Exec=", 0) == 0 && line.ends_with("/ironmaw --window"));
  }
  EXPECT_TRUE(window);
  EXPECT_EQ(classes, std::vector<std::string>{kWindowClass});
}

TEST(WindowProgram, WithoutAWindowSystemSaysSoInOneLineAndExitsWithTwo) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDERR_FILENO);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    execl(IRONMAW_BINARY, IRONMAW_BINARY, "--window", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string error;
  char buffer[256];
  for (ssize_t count; (count = read(fds[0], buffer, sizeof buffer)) > 0;) {
    error.append(buffer, static_cast<std::size_t>(count));
  }
  close(fds[0]);
  const std::optional<int> status = WaitForExit(pid, 10s);
  if (!status) kill(pid, SIGKILL);
  EXPECT_EQ(status, std::optional<int>(2));
  EXPECT_EQ(error,
            "ironmaw: cannot open a window: no window system (neither DISPLAY nor "
            "WAYLAND_DISPLAY is set)\n");
}

}  // namespace
}  // namespace ironmaw

#include "terminal/Terminal.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <ctime>
#include <thread>

namespace ironmaw {
namespace {

// PC palette number to the terminal's colour number (PC 1 is blue, the terminal's 1 is red).
constexpr short kPcToTerminal[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class CursesDevice : public Device {
 public:
  CursesDevice() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      throw TerminalError("ironmaw: standard input and output must be a terminal");
    }
    std::setlocale(LC_ALL, "");
    if (initscr() == nullptr) throw TerminalError("ironmaw: cannot use this terminal");
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    if (has_colors()) {
      start_color();
      for (int fg = 0; fg < 8; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
          init_pair(static_cast<short>(1 + fg * 8 + bg), kPcToTerminal[fg], kPcToTerminal[bg]);
        }
      }
    }
  }
  ~CursesDevice() override { endwin(); }

  void Present(const Screen& screen) override {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = screen.At(row, column);
        const int fg = cell.fg & 15;
        attr_t attrs = COLOR_PAIR(1 + (fg & 7) * 8 + (cell.bg & 7));
        if (fg >= 8) attrs |= A_BOLD;
        if (cell.fg >= 16) attrs |= A_BLINK;
        mvaddch(row - 1, column - 1, static_cast<chtype>(static_cast<unsigned char>(cell.ch)) | attrs);
      }
    }
    refresh();
  }

  void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeout) override {
    timeout_(timeout ? static_cast<int>(*timeout * 1000) : -1);
    int ch = getch();
    while (ch != ERR) {
      Translate(ch, keys);
      timeout_(0);
      ch = getch();
    }
  }

  double TimeOfDay() override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
    return (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + fraction;
  }

  void Sleep(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

 private:
  static void timeout_(int ms) { timeout(ms); }

  static void Translate(int ch, std::deque<KeyString>& keys) {
    auto extended = [&](int scan) { keys.push_back(std::string(1, '\0') + static_cast<char>(scan)); };
    if (ch >= KEY_F(1) && ch <= KEY_F(10)) return extended(59 + ch - KEY_F(1));
    switch (ch) {
      case KEY_UP: return extended(72);
      case KEY_DOWN: return extended(80);
      case KEY_LEFT: return extended(75);
      case KEY_RIGHT: return extended(77);
      case KEY_BACKSPACE: case 127: keys.push_back("\b"); return;
      case KEY_ENTER: case '\n': keys.push_back("\r"); return;
      default: break;
    }
    if (ch >= 0 && ch < 256) keys.push_back(std::string(1, static_cast<char>(ch)));
  }
};

}  // namespace

std::unique_ptr<Device> OpenTerminal(const TerminalOptions& /*options*/) {
  return std::make_unique<CursesDevice>();
}

}  // namespace ironmaw

#include "shell/Program.h"

#include <cstdlib>

#include "map/DungeonMap.h"
#include "rules/Calculators.h"
#include "stdtools/Stdtools.h"
#include "text/Adventure.h"

namespace ironmaw {
namespace {

constexpr float kSecondsPerDay = 86400.0f;
// What the menu's SelectFunctionKey returns for Esc.
constexpr std::int16_t kMenuEscape = 25;

constexpr std::array<std::string_view, 7> kMenuLines = {
    "F1.....Displays Map",  "F2.....Background", "F3.....Print Room Description",
    "F4.....Saving Throws", "F5.....Hit Tables", "F6.....Random Dice",
    "<ESC>..Exit",
};

// The title box's version line: "ironmaw version N" centred between the box's sides.
constexpr std::size_t kTitleWidth = 42;
constexpr std::array<char, kTitleWidth> VersionLine() {
  constexpr std::string_view kLeft = " **";
  constexpr std::string_view kRight = "**";
  constexpr std::string_view kWords = "ironmaw version ";
  std::array<char, kTitleWidth> line{};
  line.fill(' ');
  auto put = [&line](std::size_t at, std::string_view text) {
    for (char ch : text) {
      if (at < line.size()) line[at++] = ch;
    }
  };
  const std::size_t inner = kTitleWidth - kLeft.size() - kRight.size();
  const std::size_t length = kWords.size() + kProgramVersion.size();
  const std::size_t at = kLeft.size() + (length < inner ? (inner - length) / 2 : 0);
  put(at, kWords);
  put(at + kWords.size(), kProgramVersion);
  put(0, kLeft);
  put(kTitleWidth - kRight.size(), kRight);
  return line;
}
constexpr std::array<char, kTitleWidth> kVersionLine = VersionLine();

}  // namespace

const std::array<std::string_view, 13> TitleBox = {
    " *****************************************",
    " **                                     **",
    " **     RAIDERS OF THE IRONMAW CLAN     **",
    " **                                     **",
    " **  A fantasy role playing adventure   **",
    " **  for 3-6 1st-2nd level characters   **",
    " **                                     **",
    std::string_view(kVersionLine.data(), kVersionLine.size()),
    " **   The game master's companion for   **",
    " **                                     **",
    " **  running this module at the table   **",
    " **                                     **",
    " *****************************************",
};

void PauseSeconds(Console& console, float seconds) {
  const float start = console.SecondsSinceMidnight();
  for (;;) {
    float now = console.SecondsSinceMidnight();
    if (now < start) now += kSecondsPerDay;  // the clock has passed midnight
    const float elapsed = now - start;
    if (elapsed > seconds) return;
    // Sleep to just past the deadline; the loop checks again in case the clock was coarse.
    console.Sleep(static_cast<double>(seconds - elapsed) + 0.005);
  }
}

float PauseFromEnvironment(const char* value) {
  if (value == nullptr || *value == '\0') return kPauseSeconds;
  char* end = nullptr;
  const float seconds = std::strtof(value, &end);
  // NaN fails both comparisons.
  if (*end != '\0' || !(seconds >= 0.0f && seconds <= kPauseSeconds)) return kPauseSeconds;
  return seconds;
}

void ShowTitle(Console& console, float pauseSeconds) {
  console.SetColors(14, 0, 1);
  console.ClearScreen();
  for (int i = 0; i < 6; ++i) console.PrintLine("");
  for (std::string_view line : TitleBox) {
    console.TabToColumn(20);
    console.PrintText("");
    console.PrintLine(line);
  }
  PauseSeconds(console, pauseSeconds);
  console.ClearScreen();
}

void ShowFarewell(Console& console, float pauseSeconds) {
  console.ClearScreen();
  console.MoveCursor(12, 35);
  console.PrintLine("GOODBYE!");
  PauseSeconds(console, pauseSeconds);
  console.ClearScreen();
  console.Flush();
}

void MainMenu(Console& console) {
  int confirmation = kConfirmedNo;
  while (confirmation != kConfirmedYes) {
    console.SetColors(15, 1, 0);
    console.ClearScreen();
    console.MoveCursor(8, 35);
    console.PrintLine("--OPTIONS--");
    console.MoveCursor(9, 35);
    console.PrintLine("-----------");
    for (std::string_view line : kMenuLines) {
      console.TabToColumn(33);
      console.PrintText("");
      console.PrintLine(line);
    }
    switch (SelectFunctionKey(console, 0, 7, kMenuEscape)) {
      case 1:
        ShowDungeonMap(console);
        break;
      case 2:
        ShowBackground(console);
        break;
      case 3:
        ShowRoomDescription(console);
        break;
      case 4:
        ShowSavingThrows(console);
        break;
      case 5:
        ShowHitRolls(console);
        break;
      case 6:
        ShowRandomDice(console);
        break;
      case kMenuEscape:
        confirmation = ConfirmYesNo(console);
        break;
      default:
        break;
    }
  }
}

int RunProgram(Console& console, float pauseSeconds) {
  console.SeedRandom(static_cast<double>(console.SecondsSinceMidnight()));
  // The rule tables and the room text are constant tables built into the program, so there
  // is nothing to fill at start-up.
  ShowTitle(console, pauseSeconds);
  MainMenu(console);
  ShowFarewell(console, pauseSeconds);
  return 0;
}

}  // namespace ironmaw

/*
 * Runs one interactive session on a Console: a timed title, the options menu, a timed farewell.
 * RunProgram fixes that order, and each screen draws on the same Console, which also supplies the
 * clock for the pauses and the random seed. The menu loop hands control to one screen function per
 * key and redraws itself when that function returns, until leaving is confirmed. The title's
 * variable lines are assembled and centred at compile time, and the public line tables are views
 * into those arrays.
 */
#include "shell/Program.h"

#include <cstdlib>

#include "map/DungeonMap.h"
#include "rules/Calculators.h"
#include "stdtools/Stdtools.h"
#include "text/Adventure.h"

namespace ironmaw {
namespace {

constexpr float kSecondsPerDay = 86400.0f;
// What the menu's SelectFunctionKey returns for Esc. It is also the position of Ctrl-F5 in the
// function-key table, so Ctrl-F5 leaves the menu like Esc (kept on purpose: see
// docs/kept-on-purpose.md).
constexpr std::int16_t kMenuEscape = 25;

// The key named in each line must agree with the case labels in MainMenu; nothing ties the two
// together.
constexpr std::array<std::string_view, 7> kMenuLines = {
    "F1.....Displays Map",  "F2.....Background", "F3.....Print Room Description",
    "F4.....Saving Throws", "F5.....Hit Tables", "F6.....Random Dice",
    "<ESC>..Exit",
};

// The title box's inner lines: blank, "**", 37 characters, "**".
constexpr std::size_t kTitleWidth = 42;
constexpr std::string_view kBoxLeft = " **";
constexpr std::string_view kBoxRight = "**";
// 42 - 3 - 2 = 37 characters; the left side counts three because of its leading blank.
constexpr std::size_t kBoxInner = kTitleWidth - kBoxLeft.size() - kBoxRight.size();

// `text` centred between the box's sides (one more blank on the right when the gap is odd).
constexpr std::array<char, kTitleWidth> FramedLine(std::string_view text) {
  std::array<char, kTitleWidth> line{};
  line.fill(' ');
  auto put = [&line](std::size_t at, std::string_view part) {
    for (char ch : part) {
      if (at < line.size()) line[at++] = ch;
    }
  };
  put(0, kBoxLeft);
  // The 25 characters of kCompanionText leave a gap of 12, so the text starts at index 3 + 6 = 9
  // with 6 blanks after it. The test for size keeps the unsigned subtraction from wrapping round.
  put(kBoxLeft.size() + (text.size() < kBoxInner ? (kBoxInner - text.size()) / 2 : 0), text);
  put(kTitleWidth - kBoxRight.size(), kBoxRight);
  return line;
}

constexpr std::string_view kVersionWords = "ironmaw version ";
constexpr std::size_t kVersionLength = kVersionWords.size() + kProgramVersion.size();
// Exactly as long as its two parts, with no terminating null, so every view of it has to be given
// the size.
constexpr std::array<char, kVersionLength> kVersionText = [] {
  std::array<char, kVersionLength> text{};
  std::size_t at = 0;
  for (char ch : kVersionWords) text[at++] = ch;
  for (char ch : kProgramVersion) text[at++] = ch;
  return text;
}();
constexpr std::string_view kCompanionText = "A game master's companion";
constexpr std::string_view kLicenceText = "Free software under the MIT licence";
// FramedLine cuts overlong text silently and then draws the right side over it, so a version too
// long for the box has to stop the build here.
static_assert(kVersionLength <= kBoxInner && kCompanionText.size() <= kBoxInner &&
              kLicenceText.size() <= kBoxInner);

constexpr auto kVersionLine =
    FramedLine(std::string_view(kVersionText.data(), kVersionText.size()));
constexpr auto kCompanionLine = FramedLine(kCompanionText);
constexpr auto kLicenceLine = FramedLine(kLicenceText);

}  // namespace

const std::array<std::string_view, 3> CreditLines = {
    std::string_view(kVersionText.data(), kVersionText.size()),
    kCompanionText,
    kLicenceText,
};

// The framed rows line up with the typed ones only while kTitleWidth equals the width of these
// literals.
const std::array<std::string_view, 13> TitleBox = {
    " *****************************************",
    " **                                     **",
    " **     RAIDERS OF THE IRONMAW CLAN     **",
    " **                                     **",
    " **  A fantasy role playing adventure   **",
    " **  for 3-6 1st-2nd level characters   **",
    " **                                     **",
    std::string_view(kVersionLine.data(), kVersionLine.size()),
    std::string_view(kCompanionLine.data(), kCompanionLine.size()),
    " **                                     **",
    std::string_view(kLicenceLine.data(), kLicenceLine.size()),
    " **                                     **",
    " *****************************************",
};

void PauseSeconds(Console& console, float seconds) {
  const float start = console.SecondsSinceMidnight();
  for (;;) {
    float now = console.SecondsSinceMidnight();
    // Started at 86398, a reading of 3 becomes 86403, which gives 5 seconds elapsed. One day is
    // added at most, so the pause must stay well under a day.
    if (now < start) now += kSecondsPerDay;  // the clock has passed midnight
    const float elapsed = now - start;
    // Strictly greater: even a pause of 0 lasts until the clock is seen to move.
    if (elapsed > seconds) return;
    // Sleep to just past the deadline; the loop checks again in case the clock was coarse.
    console.Sleep(static_cast<double>(seconds - elapsed) + 0.005);
  }
}

float PauseFromEnvironment(const char* value) {
  if (value == nullptr || *value == '\0') return kPauseSeconds;
  char* end = nullptr;
  // strtof stops at the first character it cannot use, so "2s" and "abc" both leave `end` short of
  // the terminator and get the default. An empty value would pass that test as 0, hence the
  // earlier check.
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
  Confirmation confirmation = Confirmation::kNo;
  while (confirmation != Confirmation::kYes) {
    // Set again on every round, because the screen just left may have changed the colours.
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
        // Any answer but kYes keeps the loop going and brings the menu back.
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
  // An exception from the console, such as WindowClosed, passes straight through: the farewell is
  // skipped and the caller chooses the exit status.
  MainMenu(console);
  ShowFarewell(console, pauseSeconds);
  return 0;
}

}  // namespace ironmaw

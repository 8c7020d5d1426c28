/*
 * Runs the title, the pause and the whole main menu loop against a scripted device with its own
 * clock and a list of keys, so no test waits in real time. Keys are queued before the program
 * starts, and the tests then look at the screens the device recorded. Frames holds a screen for
 * each key taken from the device, so the keys typed fix which index shows what, while SleepFrames
 * holds the screens shown during pauses, such as the title and the farewell.
 */
#include "shell/Program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Keys.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

using namespace ironmaw::testing;

std::string Blanks(int n) {
  return std::string(n, ' ');
}

// The options menu as the user sees it, rows 1 to 25.
std::vector<std::string> MenuRows() {
  // Index n stands for screen row n + 1: the heading at index 7 is row 8, and the seven choices
  // fill rows 10 to 16. Rows left empty must be blank on the screen.
  std::vector<std::string> rows(25);
  rows[7] = Blanks(34) + "--OPTIONS--";
  rows[8] = Blanks(34) + "-----------";
  const char* lines[] = {
      "F1.....Displays Map",  "F2.....Background", "F3.....Print Room Description",
      "F4.....Saving Throws", "F5.....Hit Tables", "F6.....Random Dice",
      "<ESC>..Exit"};
  for (int i = 0; i < 7; ++i) rows[9 + i] = Blanks(32) + lines[i];
  return rows;
}

void ExpectMenu(const Screen& screen) {
  const auto rows = MenuRows();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowTrimmed(screen, row), rows[row - 1]) << "row " << row;
  }
  for (const Cell& cell : screen.cells) {
    // ASSERT leaves this function at the first wrong cell, which avoids a failure for every cell
    // of a wrongly coloured screen.
    ASSERT_EQ(cell.fg, 15);
    ASSERT_EQ(cell.bg, 1);
  }
  EXPECT_EQ(screen.border, 0);
  EXPECT_EQ(screen.mode, kTextMode);
}

bool ShowsConfirmation(const Screen& screen) {
  return RowTrimmed(screen, 12) == Blanks(29) + "Are you sure? Y/N=>?";
}

TEST(TitleTest, BoxColoursAndPause) {
  ScriptedDevice device(1000.0);
  Console console(device);
  // This key is there to be left alone: the end of the test checks that the title did not take it.
  device.Type(FunctionKey(3));
  ShowTitle(console);
  ASSERT_FALSE(device.SleepFrames().empty());
  // The screen as it stood at the first sleep, with the title drawn and not yet cleared.
  const Screen& title = device.SleepFrames().front();
  for (int row = 1; row <= 25; ++row) {
    const std::string text = RowText(title, row);
    // The box has 13 lines, on rows 7 to 19, and each row adds up to 80 columns: 19 blanks, 42 of
    // the box and 19 blanks.
    if (row >= 7 && row <= 19) {
      EXPECT_EQ(text.substr(0, 19), Blanks(19)) << row;
      EXPECT_EQ(text.substr(19, 42), TitleBox[row - 7]) << row;
      EXPECT_EQ(text.substr(61), Blanks(19)) << row;
    } else {
      EXPECT_EQ(text, Blanks(80)) << row;
    }
  }
  EXPECT_EQ(RowText(title, 9).substr(27, 27), "RAIDERS OF THE IRONMAW CLAN");
  for (const Cell& cell : title.cells)
    ASSERT_EQ(std::make_pair(int{cell.fg}, int{cell.bg}), std::make_pair(14, 0));
  EXPECT_EQ(title.border, 1);
  for (std::string_view line : TitleBox) {
    EXPECT_EQ(line.size(), 42u);
    EXPECT_EQ(line.substr(0, 3), " **");
    EXPECT_EQ(line.substr(40), "**");
  }
  // The credit lines stand in box lines 8, 9 and 11, each centred and whole on its own line;
  // the first carries the project's version.
  EXPECT_EQ(CreditLines[0], "ironmaw version " + std::string(kProgramVersion));
  const std::size_t creditRows[] = {7, 8, 10};
  for (std::size_t i = 0; i < CreditLines.size(); ++i) {
    const std::string credit(CreditLines[i]);
    ASSERT_LE(credit.size(), 35u) << credit;  // at least a blank on either side
    // 37 columns lie between the borders: 42 less 3 on the left and 2 on the right. An odd blank
    // goes to the right: a credit of 20 characters gets 8 before it and 9 after.
    const std::size_t left = (37 - credit.size()) / 2;
    EXPECT_EQ(TitleBox[creditRows[i]], " **" + std::string(left, ' ') + credit +
                                           std::string(37 - left - credit.size(), ' ') + "**");
  }
  // The title reads no key, and ends on a cleared black screen after more than 5 seconds.
  EXPECT_EQ(device.KeysLeft(), 1u);
  // Together with the count above, this shows that F3 is still in the device and was not moved to
  // the console's queue either.
  EXPECT_TRUE(console.KeyQueue().empty());
  EXPECT_TRUE(IsBlank(console.GetScreen(), 14, 0));
  EXPECT_GT(device.Now() - 1000.0, 5.0);
  EXPECT_LT(device.Now() - 1000.0, 5.05);
}

TEST(PauseTest, FiveSecondsWheneverItStarts) {
  // The clock counts seconds since midnight and starts again at 86400: 86398 plus 5 is 86403,
  // which reads as 3. A pause that waited for the clock to pass 86403 would never end.
  const struct {
    double start, end;
  } cases[] = {
      {86398.0, 3.0},  // two seconds before midnight: ends three seconds after it
      {86399.995, 4.995},
      {0.0, 5.0},
      {43200.5, 43205.5},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.start);
    ScriptedDevice device(test.start);
    Console console(device);
    PauseSeconds(console, 5.0f);
    // Measured by the time slept, not by the difference of clock readings, which is negative
    // across midnight.
    EXPECT_GT(device.SleptSeconds(), 5.0);
    EXPECT_LT(device.SleptSeconds(), 5.05);
    EXPECT_NEAR(device.Now(), test.end, 0.05);
  }
}

TEST(PauseTest, ShortenedOnlyByAPauseTheTestsAskFor) {
  // Only a plain number from 0 to 5 is used. Unset, empty, negative, larger, non-finite or
  // followed by other text, the value falls back to the full 5 seconds.
  const struct {
    const char* value;
    float seconds;
  } cases[] = {
      {nullptr, 5.0f}, {"", 5.0f},   {"0", 0.0f},  {"0.25", 0.25f}, {"5", 5.0f},
      {"6", 5.0f},     {"-1", 5.0f}, {"1s", 5.0f}, {"nan", 5.0f},   {"inf", 5.0f},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(PauseFromEnvironment(test.value), test.seconds)
        << (test.value != nullptr ? test.value : "unset");
  }
  // A run with no pause still shows the title and the farewell, and passes them at once.
  ScriptedDevice device(1000.0);
  Console console(device);
  device.Type({kEsc, "y"});
  EXPECT_EQ(RunProgram(console, 0.0f), 0);
  ASSERT_GE(device.SleepFrames().size(), 2u);
  EXPECT_EQ(RowText(device.SleepFrames().front(), 9).substr(27, 27), "RAIDERS OF THE IRONMAW CLAN");
  EXPECT_EQ(RowTrimmed(device.SleepFrames().back(), 12), Blanks(34) + "GOODBYE!");
  EXPECT_LT(device.Now() - 1000.0, 0.1);
}

TEST(MainMenuTest, MenuEscNoAndEscYes) {
  ScriptedDevice device;
  Console console(device);
  // Four keys give four frames: menu, confirmation, menu again after "n", and confirmation. The
  // capital Y here and the small y in other tests show that either case is accepted.
  device.Type({kEsc, "n", kEsc, "Y"});
  EXPECT_EQ(RunProgram(console), 0);
  const auto& frames = device.Frames();
  ASSERT_EQ(frames.size(), 4u);
  ExpectMenu(frames[0]);
  EXPECT_TRUE(ShowsConfirmation(frames[1]));
  EXPECT_EQ(RowTrimmed(frames[1], 8), "");  // the menu is gone
  ExpectMenu(frames[2]);
  // The farewell: GOODBYE! alone on a blue screen, then a blue empty screen.
  const Screen& farewell = device.SleepFrames().back();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowTrimmed(farewell, row), row == 12 ? Blanks(34) + "GOODBYE!" : "") << row;
  }
  EXPECT_TRUE(IsBlank(console.GetScreen(), 15, 1));
  // Compares the screen the device was last given as well as the console's own, so a final
  // clearing that was never shown would fail.
  EXPECT_TRUE(IsBlank(device.Shown(), 15, 1));
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST(MainMenuTest, IgnoredKeysAndCtrlF5) {
  ScriptedDevice device;
  Console console(device);
  const std::vector<std::string> ignored = {FunctionKey(7), FunctionKey(10), ShiftF(1),
                                            AltF(1),        CtrlF(1),        "a",
                                            kEnterKey,      kSpaceKey,       Extended(72)};
  for (const auto& key : ignored) device.Type(key);
  device.Type({CtrlF(5), "n", kEsc, "y"});
  EXPECT_EQ(RunProgram(console), 0);
  const auto& frames = device.Frames();
  // With 9 ignored keys there are 13 frames: 0 to 9 show the menu, first drawn and then after each
  // ignored key, 10 the confirmation, 11 the menu and 12 the confirmation again.
  ASSERT_EQ(frames.size(), ignored.size() + 4);
  for (std::size_t i = 0; i <= ignored.size(); ++i) ExpectMenu(frames[i]);
  EXPECT_TRUE(ShowsConfirmation(frames[ignored.size() + 1]));  // Ctrl-F5 acts as Esc
  ExpectMenu(frames[ignored.size() + 2]);
}

TEST(MainMenuTest, KeysTypedDuringTheTitleActOnceTheMenuIsDrawn) {
  ScriptedDevice device;
  Console console(device);
  // F3 is waiting in the type-ahead buffer before the title appears.
  console.KeyQueue().push_back(FunctionKey(3));
  device.Type({"5", kEnterKey, kSpaceKey, kEsc, "y"});
  EXPECT_EQ(RunProgram(console), 0);
  const auto& frames = device.Frames();
  ASSERT_GE(frames.size(), 4u);
  // The first screen the user is asked on is the room viewer, not the menu.
  EXPECT_EQ(RowTrimmed(frames[0], 12), Blanks(29) + "Room number: ?");
  ExpectMenu(frames[3]);
}

TEST(MainMenuTest, MenuRedrawnInItsOwnColoursAfterEachScreen) {
  const struct {
    const char* name;
    std::vector<std::string> keys;  // from the menu back to the menu
  } cases[] = {
      {"map", {FunctionKey(1), kSpaceKey}},
      {"background", {FunctionKey(2), kSpaceKey, kSpaceKey}},
      {"room", {FunctionKey(3), "1", kEnterKey, kSpaceKey}},
      {"saving throws", {FunctionKey(4), "q"}},
      {"hit tables", {FunctionKey(5), "6"}},
      {"dice", {FunctionKey(6), "2"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    ScriptedDevice device;
    Console console(device);
    for (const auto& key : test.keys) device.Type(key);
    device.Type({kEsc, "y"});
    EXPECT_EQ(RunProgram(console), 0);
    const auto& frames = device.Frames();
    // One frame for each key of the case, plus Esc and y. For the map, frame 0 is the menu, 1 the
    // map, 2 the menu again and 3 the confirmation.
    ASSERT_EQ(frames.size(), test.keys.size() + 2);
    ExpectMenu(frames[0]);
    // Row 10 holds the menu's first choice. Without this check a function key that did nothing
    // could pass, since the menu would simply stay on the screen.
    EXPECT_NE(RowTrimmed(frames[1], 10), MenuRows()[9]) << "the screen did not appear";
    ExpectMenu(frames[test.keys.size()]);
  }
}

}  // namespace
}  // namespace ironmaw

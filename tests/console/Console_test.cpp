/*
 * Checks the console's rules for printing, scrolling, colours, modes and keys, together with the
 * number, random and type-ahead code beside it. The console tests drive a Console over a scripted
 * device, then read back the cursor and the cells of its Screen. The number, random and type-ahead
 * tests need no console and call their functions and classes directly. Most of the layout rules
 * sit in one table of cases that share a console, which is cleared before each.
 */
#include "console/Console.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "console/Numbers.h"
#include "console/TypeAhead.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

using testing::RowText;
using testing::RowTrimmed;
using testing::ScriptedDevice;

class ConsoleTest : public ::testing::Test {
 protected:
  // Must stay declared before console_, which is constructed from it: members are initialised in
  // the order of their declaration.
  ScriptedDevice device_;
  Console console_{device_};
  const Screen& screen() const { return console_.GetScreen(); }
};

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Each case starts on a cleared screen, runs its actions and checks where the cursor ended and
// what one row holds.
struct PrintCase {
  const char* name;
  std::function<void(Console&)> actions;
  int cursorRow;
  // 1 to 80, or 81 when the row is full and the move to the next row is still pending.
  int cursorColumn;
  int row;           // the row to check
  std::string text;  // its contents, trailing blanks removed
};

TEST_F(ConsoleTest, PrintAndFitRules) {
  // Several cases capture this string by reference, so it has to outlive the table.
  const std::string eighty(80, 'x');
  const PrintCase cases[] = {
      {"sixteen print forms of 100 fill a row",
       [](Console& c) {
         // Each form is five characters wide, so 16 of them make exactly 80 and leave the cursor
         // pending at 81. The expected text stops at 79 characters because RowTrimmed drops the
         // last form's trailing blank.
         for (int i = 0; i < 16; ++i) c.PrintNumber(100);
       },
       1, 81, 1, Repeat(" 100 ", 16).substr(0, 79)},
      {"the seventeenth starts the next row",
       [](Console& c) {
         // The seventeenth form finds no room in the full row, so it goes whole to row 2 and its
         // five characters leave the cursor at column 6.
         for (int i = 0; i < 17; ++i) c.PrintNumber(100);
       },
       2, 6, 2, " 100"},
      {"ten characters at column 75 start the next row",
       [](Console& c) {
         // Ten characters from column 75 would reach column 84. The string is not split: all of it
         // moves to the next row, and the rest of row 1 stays blank.
         c.MoveCursor(1, 75);
         c.PrintText("abcdefghij");
       },
       2, 11, 2, "abcdefghij"},
      {"six characters at column 75 end at column 80",
       [](Console& c) {
         c.MoveCursor(1, 75);
         c.PrintText("abcdef");
       },
       1, 81, 1, std::string(74, ' ') + "abcdef"},
      {"the character after column 80 goes to the next row",
       [](Console& c) {
         c.MoveCursor(1, 75);
         c.PrintText("abcdef");
         // The full row alone does not move the cursor; this next character does, and it lands in
         // column 1 of row 2.
         c.PrintText("g");
       },
       2, 2, 2, "g"},
      {"an 80-character PrintLine advances one row", [&eighty](Console& c) { c.PrintLine(eighty); },
       2, 1, 1, eighty},
      {"PrintLine of nothing only ends the line",
       [](Console& c) {
         c.MoveCursor(3, 10);
         c.PrintLine("");
       },
       4, 1, 3, ""},
      {"PrintText of nothing stays put",
       [](Console& c) {
         c.MoveCursor(3, 10);
         c.PrintText("");
       },
       3, 10, 3, ""},
      {"a string longer than a row continues on the next",
       [&eighty](Console& c) { c.PrintText(eighty + "yz"); }, 2, 3, 2, "yz"},
      {"zoned number at column 35 moves to column 43",
       [](Console& c) {
         // Print zones start every 14 columns: 1, 15, 29, 43, 57. The form " 5 " covers columns 35
         // to 37 and blanks follow up to column 42, so the bar lands in column 43.
         c.MoveCursor(5, 35);
         c.PrintNumberZoned(5);
         c.PrintText("|");
       },
       5, 44, 5, std::string(35, ' ') + "5      |"},
      {"zoned number at column 57 ends the line",
       [](Console& c) {
         // Column 57 starts the last zone used: another at 71 would run past column 80, so the
         // line ends instead.
         c.MoveCursor(5, 57);
         c.PrintNumberZoned(5);
       },
       6, 1, 5, std::string(57, ' ') + "5"},
      {"zoned number at a zone start moves to the next zone",
       [](Console& c) {
         c.MoveCursor(5, 15);
         c.PrintNumberZoned(-12);
       },
       5, 29, 5, std::string(14, ' ') + "-12"},
      {"tab to 33 from column 1 prints 32 blanks",
       [](Console& c) {
         c.TabToColumn(33);
         c.PrintText("*");
       },
       1, 34, 1, std::string(32, ' ') + "*"},
      {"tab to 33 at column 33 prints nothing",
       [](Console& c) {
         c.PrintText(std::string(32, '-'));
         c.TabToColumn(33);
         c.PrintText("*");
       },
       1, 34, 1, std::string(32, '-') + "*"},
      {"tab to 33 from column 40 ends the line first",
       [](Console& c) {
         // The cursor is already past column 33, so the line ends and the 32 blanks are printed on
         // row 2.
         c.MoveCursor(1, 40);
         c.TabToColumn(33);
         c.PrintText("*");
       },
       2, 34, 2, std::string(32, ' ') + "*"},
      {"tab columns count modulo 80",
       [](Console& c) {
         // 113 - 80 = 33, so the result is the same as for a tab to 33.
         c.TabToColumn(113);
         c.PrintText("*");
       },
       1, 34, 1, std::string(32, ' ') + "*"},
      {"tab below column 1 goes to column 1",
       [](Console& c) {
         c.MoveCursor(2, 5);
         // The target becomes column 1, which lies left of column 5, so the line ends first and
         // the star is printed on row 3.
         c.TabToColumn(-7);
         c.PrintText("*");
       },
       3, 2, 3, "*"},
      {"tab from the pending column ends the line",
       [&eighty](Console& c) {
         c.PrintText(eighty);
         // The pending column 81 counts as past 80. The line ends, 79 blanks follow, and the star
         // fills column 80, which leaves the cursor pending again.
         c.TabToColumn(80);
         c.PrintText("*");
       },
       2, 81, 2, std::string(79, ' ') + "*"},
      // Kept on purpose (docs/kept-on-purpose.md): the screens follow TabToColumn with
      // PrintText(""), which must change nothing, even in the pending column.
      {"PrintText of nothing after TabToColumn and in the pending column changes nothing",
       [&eighty](Console& c) {
         c.TabToColumn(33);
         c.PrintText("");
         c.PrintText("*");
         c.MoveCursor(2, 1);
         c.PrintText(eighty);
         // An empty string must not carry out the pending move: the cursor has to stay at row 2,
         // column 81.
         c.PrintText("");
       },
       2, 81, 1, std::string(32, ' ') + "*"},
      {"text on row 25 within the row never scrolls",
       [](Console& c) {
         c.PrintText("top");
         c.MoveCursor(25, 30);
         // The 29 characters end at column 58, so no line end happens on row 25 and "top" keeps
         // its place on row 1.
         c.PrintText("Press <SPACEBAR> to continue.");
       },
       25, 59, 1, "top"},
  };
  for (const PrintCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The cases share one console, so colours, screen and cursor are reset here; the clear also
    // puts the cursor at row 1, column 1.
    console_.SetColors(7, 0, 0);
    console_.ClearScreen();
    test.actions(console_);
    EXPECT_EQ(console_.CursorRow(), test.cursorRow);
    EXPECT_EQ(console_.CursorColumn(), test.cursorColumn);
    EXPECT_EQ(RowTrimmed(screen(), test.row), test.text);
  }
}

TEST_F(ConsoleTest, LineEndOnRows24And25ScrollsTheTextAreaOnly) {
  for (const int startRow : {24, 25}) {
    SCOPED_TRACE(startRow);
    console_.SetColors(7, 0, 0);
    console_.ClearScreen();
    for (int row = 1; row <= 25; ++row) {
      console_.MoveCursor(row, 1);
      // PrintText ends no line, so filling row 25 does not scroll the rows already written.
      console_.PrintText("row " + std::to_string(row));
    }
    // Changed after the rows are filled, so the blank row that scrolls in can be told from the
    // moved ones: row 24 must take 15 on 1, while row 23 keeps 7 on 0.
    console_.SetColors(15, 1, 0);
    console_.MoveCursor(startRow, 10);
    console_.PrintLine("");
    EXPECT_EQ(RowTrimmed(screen(), 1), "row 2");
    EXPECT_EQ(RowTrimmed(screen(), 23), "row 24");
    EXPECT_EQ(RowTrimmed(screen(), 24), "");
    EXPECT_EQ(testing::ColorsAt(screen(), 24, 1), std::make_pair(15, 1));
    EXPECT_EQ(testing::ColorsAt(screen(), 23, 1), std::make_pair(7, 0));
    EXPECT_EQ(RowTrimmed(screen(), 25), "row 25");
    // A line end on row 25 also leaves the cursor on row 24, the last row of the text area.
    EXPECT_EQ(console_.CursorRow(), 24);
    EXPECT_EQ(console_.CursorColumn(), 1);
  }
}

TEST_F(ConsoleTest, ColoursApplyToWhatIsWrittenAfterwards) {
  console_.SetColors(14, 0, 1);
  console_.PrintText("a");
  console_.SetColors(15, 1, 0);
  console_.PrintText("b");
  EXPECT_EQ(testing::ColorsAt(screen(), 1, 1), std::make_pair(14, 0));
  EXPECT_EQ(testing::ColorsAt(screen(), 1, 2), std::make_pair(15, 1));
  // The border is the third argument of SetColors; the first call set it to 1, so 0 shows that the
  // second call took effect.
  EXPECT_EQ(console_.Border(), 0);
  console_.ClearScreen();
  EXPECT_TRUE(testing::IsBlank(screen(), 15, 1));
  EXPECT_EQ(console_.CursorRow(), 1);
  EXPECT_EQ(console_.CursorColumn(), 1);
}

TEST_F(ConsoleTest, ModeSwitchClearsInTheModeDefaults) {
  console_.SetColors(15, 1, 2);
  console_.PrintText("text");
  const std::uint32_t resets = console_.PictureResets();
  console_.ClearScreen();  // in the text mode the picture is not touched
  console_.PrintText("text");
  console_.SetScreenMode(0);  // the current mode: nothing happens
  EXPECT_EQ(RowTrimmed(screen(), 1), "text");
  EXPECT_EQ(console_.PictureResets(), resets);
  // The picture starts over (and the pen with it) when the graphics screen comes, and at
  // every clear while it is shown.
  console_.SetScreenMode(2);
  EXPECT_EQ(console_.Mode(), 2);
  EXPECT_EQ(console_.GetScreen().picture.CountWhite(), 0);
  // Only a change of the counter matters here, not by how much it grows.
  EXPECT_NE(console_.PictureResets(), resets);
  const std::uint32_t shown = console_.PictureResets();
  console_.ClearScreen();
  EXPECT_NE(console_.PictureResets(), shown);
  console_.SetScreenMode(0);
  // The colours 15 on 1 set at the start are gone: the switch back to text clears in 7 on 0.
  EXPECT_TRUE(testing::IsBlank(screen(), 7, 0));
  EXPECT_EQ(console_.CursorColumn(), 1);
}

TEST_F(ConsoleTest, OutOfRangeRequestsThrow) {
  // Each call is one step outside a limit, and the two calls after the loop take the upper limits
  // themselves. Column 81 is refused here, although printing can leave the cursor there.
  const std::function<void(Console&)> bad[] = {
      [](Console& c) { c.MoveCursor(0, 1); },    [](Console& c) { c.MoveCursor(26, 1); },
      [](Console& c) { c.MoveCursor(1, 0); },    [](Console& c) { c.MoveCursor(1, 81); },
      [](Console& c) { c.SetColors(32, 0, 0); }, [](Console& c) { c.SetColors(-1, 0, 0); },
      [](Console& c) { c.SetColors(0, 8, 0); },  [](Console& c) { c.SetColors(0, 0, 16); },
      [](Console& c) { c.SetScreenMode(1); },
  };
  for (const auto& call : bad) EXPECT_THROW(call(console_), std::out_of_range);
  EXPECT_NO_THROW(console_.SetColors(31, 7, 15));
  EXPECT_NO_THROW(console_.MoveCursor(25, 80));
}

TEST(PrintFormTest, SignDigitsAndTrailingBlank) {
  // A blank stands in the sign's place for zero and positive numbers, and one blank follows every
  // form.
  const std::pair<int, std::string> cases[] = {
      {7, " 7 "}, {0, " 0 "}, {-12, "-12 "}, {100, " 100 "}, {-32768, "-32768 "}};
  for (const auto& [value, form] : cases) EXPECT_EQ(PrintForm(value), form) << value;
}

TEST(NumberConversionTest, StoreAsIntegerRoundsTiesToEven) {
  // Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.51 gives 3.
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {3.5, 4},
                                          {-2.5, -2}, {2.51, 3}, {-0.5, 0}, {-3.7, -4}};
  for (const auto& [real, whole] : cases) EXPECT_EQ(StoreAsInteger(real), whole) << real;
  EXPECT_THROW(StoreAsInteger(40000.0), std::out_of_range);
}

TEST(NumberConversionTest, FloorKeepsEveryRollInRange) {
  EXPECT_EQ(Floor(3.7f), 3.0f);
  // Floor goes down, not towards zero.
  EXPECT_EQ(Floor(-0.5f), -1.0f);
  EXPECT_EQ(Floor(5.0f), 5.0f);
  // The largest float below one: times 20 it stays just under 20, so the floor is 19 and a roll of
  // 1 to 20 cannot give 21.
  EXPECT_EQ(Floor(0.99999994f * 20) + 1, 20.0f);
  EXPECT_EQ(Floor(0.0f * 20) + 1, 1.0f);
}

TEST(RandomSourceTest, FirstValueFromTheStartState) {
  RandomSource random;
  // The value is the new 24-bit state divided by 2 to the 24th, 16777216.
  EXPECT_EQ(random.Next(), 11837123.0f / 16777216.0f);
  EXPECT_EQ(random.State(), 11837123u);
}

TEST(RandomSourceTest, SeedingReplacesBits8To23AndKeepsBits0To7) {
  const struct {
    std::uint32_t before;
    double seed;
    std::uint32_t after;
  } cases[] = {
      {0x1234AB, 1.0, 0x3FF0AB},      // a = 0x0000, b = 0x3FF0
      {0x1234AB, 43200.0, 0x58E5AB},  // a = 0x1800, b = 0x40E5
      {RandomSource::kStartState, 0.0, 0x000000},
  };
  for (const auto& test : cases) {
    RandomSource random;
    // The low byte survives seeding, so the result depends on the state before it, and each case
    // sets that first. With 0x1234AB and 1.0, bits 8 to 23 become 0x3FF0 and 0xAB stays.
    random.SetState(test.before);
    random.Seed(test.seed);
    EXPECT_EQ(random.State(), test.after) << test.seed;
  }
}

TEST(RandomSourceTest, ValuesAreMultiplesOfTwoToTheMinus24BelowOne) {
  RandomSource random;
  for (int i = 0; i < 100000; ++i) {
    const float value = random.Next();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    // A float holds 24 significant bits, so the product and the cast are both exact and can be
    // compared for equality.
    ASSERT_EQ(value * 16777216.0f, static_cast<float>(random.State()));
  }
}

TEST_F(ConsoleTest, ClockReadsHundredthsAndKeysComeInOrder) {
  // This device takes the fixture's place to set the clock. The time is cut to hundredths, not
  // rounded: 3600.129 reads as 3600.12.
  ScriptedDevice device(3600.129);
  Console console(device);
  EXPECT_EQ(console.SecondsSinceMidnight(), 3600.12f);
  EXPECT_EQ(console.PollKey(), "");
  // The length 2 is needed because a plain C string would end at the NUL. Both characters together
  // are one key and come back from one poll.
  device.Type({std::string("\0;", 2), "\x1b", "a"});
  EXPECT_EQ(console.PollKey(), std::string("\0;", 2));
  EXPECT_EQ(console.PollKey(), "\x1b");
  EXPECT_EQ(console.PollKey(), "a");
  EXPECT_EQ(console.PollKey(), "");
}

// The type-ahead buffer counts the keys the device holds and those the console's queue holds
// together: a full buffer drops what comes, in any state, and takes keys again as the program
// reads them.
TEST(TypeAheadTest, HoldsAFixedNumberOfKeysWithTheConsolesQueue) {
  TypeAhead device;
  std::deque<KeyString> console;
  for (std::size_t i = 0; i < kTypeAheadKeys; ++i) {
    EXPECT_TRUE(device.Push(std::string(1, static_cast<char>('a' + i % 26)))) << i;
  }
  EXPECT_FALSE(device.Push("z"));
  // The keys move to the console's queue and leave the device empty, but they still count against
  // the limit.
  device.HandTo(console);
  EXPECT_EQ(console.size(), kTypeAheadKeys);
  EXPECT_EQ(console.front(), "a");
  EXPECT_TRUE(device.Empty());
  // The console still holds them all: no room until the program has read some and asks for
  // more.
  EXPECT_FALSE(device.Push("z"));
  console.erase(console.begin(), console.begin() + 3);
  // The device works with the queue size it last saw, so the three keys just read make no room
  // until SeeConsole.
  EXPECT_FALSE(device.Push("z"));
  device.SeeConsole(console);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(device.Push("y")) << i;
  EXPECT_FALSE(device.Push("z"));
  // New keys are added behind those the console still holds, which keeps the order of typing.
  device.HandTo(console);
  EXPECT_EQ(console.size(), kTypeAheadKeys);
  EXPECT_EQ(console.back(), "y");
}

}  // namespace
}  // namespace ironmaw

// The page's text of the screen, and the touch row's labels.
#include "web/PageText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "map/DungeonMap.h"
#include "support/Keys.h"

namespace ironmaw {
namespace {

// Prints on an offscreen console or draws the map there, then checks what ScreenText makes of the
// screen and what KeyLabel makes of a key. Rows end at their last character: text at column 5 gets
// four leading blanks and no trailing ones, and a row with nothing on it is an empty line.
TEST(PageTextTest, TextModeScreenIsItsCharactersRowByRow) {
  OffscreenDevice device;
  Console console(device);
  console.MoveCursor(3, 5);
  console.PrintText("ROOM 12");
  console.MoveCursor(25, 1);
  console.PrintText("x\x01y");  // a character outside printable ASCII is a blank
  const std::string text = ScreenText(console.GetScreen());
  std::istringstream lines(text);
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    ++row;
    if (row == 3)
      EXPECT_EQ(line, "    ROOM 12");
    else if (row == 25)
      EXPECT_EQ(line, "x y");
    else
      EXPECT_EQ(line, "") << "row " << row;
  }
  // Text on row 25 makes getline count that row whether or not a line end follows it.
  EXPECT_EQ(row, 25);
}

TEST(PageTextTest, GraphicsScreenIsTheTextPrintedIntoThePicture) {
  OffscreenDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const std::string text = ScreenText(console.GetScreen());
  // The room numbers and the prompt, not the strokes.
  EXPECT_NE(text.find("12"), std::string::npos);
  EXPECT_NE(text.find("Press <SPACEBAR> to continue."), std::string::npos);
  // The set holds blanks, digits, the line end and the prompt's letters, so a character left by a
  // stroke or another word would be found here.
  EXPECT_EQ(text.find_first_not_of(" 0123456789<>\nPressSPACEBARtocniu."), std::string::npos);
}

TEST(PageTextTest, KeysHaveTheirLabels) {
  using namespace testing;
  EXPECT_EQ(KeyLabel(FunctionKey(1)), "F1");
  EXPECT_EQ(KeyLabel(FunctionKey(10)), "F10");
  EXPECT_EQ(KeyLabel(ShiftF(3)), "Shift-F3");
  EXPECT_EQ(KeyLabel(kEsc), "Esc");
  EXPECT_EQ(KeyLabel(kEnterKey), "Enter");
  EXPECT_EQ(KeyLabel(kSpaceKey), "Space");
  EXPECT_EQ(KeyLabel(kBackspaceKey), "\u232B");
  EXPECT_EQ(KeyLabel("Y"), "Y");
  EXPECT_EQ(KeyLabel("."), ".");
}

}  // namespace
}  // namespace ironmaw

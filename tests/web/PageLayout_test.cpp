// Where the page puts the picture, the screen's text, and the touch row's labels.
#include "web/PageLayout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "map/DungeonMap.h"
#include "support/Keys.h"

namespace ironmaw {
namespace {

TEST(PageLayoutTest, FillsTheAreaAtFourToThreeAndEnlargesByWholeFactorsFirst) {
  struct Case {
    int width, height;
    PageLayout expected;
  };
  const Case cases[] = {
      // A laptop's page: the height limits; 1024x768 is 1.6 x 3.84 of 640x200.
      {1366, 768, {171, 0, 1024, 768, 1, 3}},
      // A phone held upright (390x844 at 3 device pixels each, less the key row): the width.
      {1170, 2000, {0, 561, 1169, 877, 1, 4}},
      {1920, 1080, {240, 0, 1440, 1080, 2, 5}},
      // Smaller than the picture: no factor below 1.
      {320, 240, {0, 0, 320, 240, 1, 1}},
  };
  for (const Case& c : cases) {
    const PageLayout layout = LayOutPage(c.width, c.height);
    EXPECT_EQ(layout.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(layout.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(layout.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(layout.height, c.expected.height) << c.width << "x" << c.height;
    EXPECT_EQ(layout.columnFactor, c.expected.columnFactor) << c.width << "x" << c.height;
    EXPECT_EQ(layout.rowFactor, c.expected.rowFactor) << c.width << "x" << c.height;
    // The whole factors never make the picture larger than its place.
    EXPECT_LE(kPixelWidth * layout.columnFactor, std::max(layout.width, kPixelWidth));
    EXPECT_LE(kPixelHeight * layout.rowFactor, std::max(layout.height, kPixelHeight));
  }
}

TEST(PageLayoutTest, TextModeScreenIsItsCharactersRowByRow) {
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
  EXPECT_EQ(row, 25);
}

TEST(PageLayoutTest, GraphicsScreenIsTheTextPrintedIntoThePicture) {
  OffscreenDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const std::string text = ScreenText(console.GetScreen());
  // The room numbers and the prompt, not the strokes.
  EXPECT_NE(text.find("12"), std::string::npos);
  EXPECT_NE(text.find("Press <SPACEBAR> to continue."), std::string::npos);
  EXPECT_EQ(text.find_first_not_of(" 0123456789<>\nPressSPACEBARtocniu."), std::string::npos);
}

TEST(PageLayoutTest, KeysHaveTheirLabels) {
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

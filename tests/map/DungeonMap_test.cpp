/*
 * Checks the dungeon map from three sides: the pen's path and the pixels it leaves, the text laid
 * over the strokes, and the keys that dismiss the map. The strokes are replayed through
 * DrawCommands with one pen kept for the whole table, because each string starts where the one
 * before it stopped. That needs a console already switched to graphics mode and cleared. A screen
 * holding the strokes alone is the reference for the full map, so line pixels and text pixels can
 * be told apart. The last tests play scripted keys to ShowDungeonMap and compare the frames the
 * device recorded.
 */
#include "map/DungeonMap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/Font.h"
#include "map/DrawCommands.h"
#include "stdtools/Stdtools.h"
#include "support/Keys.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

using Pixel = std::pair<int, int>;  // (x, y)

// A set of coordinates can be merged and searched, and a failed comparison names the pixels that
// differ.
std::set<Pixel> WhitePixels(const Picture& picture) {
  std::set<Pixel> white;
  for (int y = 0; y < kPixelHeight; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) {
      if (picture.Get(x, y)) white.insert({x, y});
    }
  }
  return white;
}

// A graphics screen on which the 40 strokes have been drawn.
struct StrokedScreen {
  StrokedScreen() {
    console.SetScreenMode(kGraphicsMode);
    console.ClearScreen();
    for (std::string_view stroke : MapStrokes) DrawCommands(console, pen, stroke);
  }
  // The console is constructed from the device and members are built in declaration order, so the
  // device must stay declared first.
  testing::ScriptedDevice device;
  Console console{device};
  PenState pen;
};

// The cells of every label and of the prompt, as (row, column, character).
struct TextCell {
  // Row and column count from 1, so a cell's top left pixel is ((column - 1) * 8, (row - 1) * 8).
  int row;
  int column;
  char ch;
};
// Text runs to the right along one row, one column a character: three characters from column 36
// fill columns 36, 37 and 38.
std::vector<TextCell> MapTextCells() {
  std::vector<TextCell> cells;
  for (const MapLabel& label : MapLabels) {
    for (std::size_t i = 0; i < label.text.size(); ++i) {
      cells.push_back({label.row, label.column + static_cast<int>(i), label.text[i]});
    }
  }
  for (std::size_t i = 0; i < kPressSpaceBar.size(); ++i) {
    cells.push_back({kMapPromptRow, kMapPromptColumn + static_cast<int>(i), kPressSpaceBar[i]});
  }
  return cells;
}

bool InTextCell(const std::vector<TextCell>& cells, int x, int y) {
  for (const TextCell& cell : cells) {
    // Integer division turns a pixel into a cell counted from 0. Pixel (328, 144) gives 41 and 18,
    // which is column 42, row 19.
    if (x / 8 == cell.column - 1 && y / 8 == cell.row - 1) return true;
  }
  return false;
}

TEST(DungeonMapTest, EveryStrokeLeavesThePenWhereTheTableSays) {
  // (pen before, pen after) for strings 1 to 40.
  const std::vector<std::pair<Pixel, Pixel>> pens = {
      {{320, 100}, {310, 130}}, {{310, 130}, {310, 160}}, {{310, 160}, {360, 160}},
      {{360, 160}, {360, 130}}, {{360, 130}, {310, 130}}, {{310, 130}, {310, 140}},
      {{310, 140}, {310, 150}}, {{310, 150}, {267, 150}}, {{267, 150}, {260, 150}},
      {{260, 150}, {190, 140}}, {{190, 140}, {140, 160}}, {{140, 160}, {190, 150}},
      {{190, 150}, {140, 150}}, {{140, 150}, {120, 165}}, {{120, 165}, {130, 125}},
      {{130, 125}, {140, 140}}, {{140, 140}, {130, 165}}, {{130, 165}, {120, 165}},
      {{120, 165}, {120, 125}}, {{120, 125}, {130, 125}}, {{130, 125}, {360, 140}},
      {{360, 140}, {360, 150}}, {{360, 150}, {400, 150}}, {{400, 150}, {460, 120}},
      {{460, 120}, {460, 160}}, {{460, 160}, {400, 160}}, {{400, 160}, {460, 120}},
      {{460, 120}, {450, 120}}, {{450, 120}, {435, 160}}, {{435, 160}, {460, 135}},
      {{460, 135}, {330, 160}}, {{330, 160}, {340, 130}}, {{340, 130}, {355, 45}},
      {{355, 45}, {330, 70}},   {{330, 70}, {355, 60}},   {{355, 60}, {340, 35}},
      {{340, 35}, {480, 75}},   {{480, 75}, {340, 25}},   {{340, 25}, {330, 25}},
      {{330, 25}, {330, 45}},
  };
  // Must stop the test here: the loop indexes pens by the stroke's number and would run past its
  // end if the table were shorter.
  ASSERT_EQ(pens.size(), MapStrokes.size());
  testing::ScriptedDevice device;
  Console console(device);
  console.SetScreenMode(kGraphicsMode);
  console.ClearScreen();
  PenState pen;
  for (std::size_t i = 0; i < MapStrokes.size(); ++i) {
    SCOPED_TRACE("string " + std::to_string(i + 1) + ": " + std::string(MapStrokes[i]));
    // For the first string this checks the pen's starting point; for later ones it checks that the
    // table's entries join end to end.
    EXPECT_EQ(Pixel(pen.x, pen.y), pens[i].first);
    DrawCommands(console, pen, MapStrokes[i]);
    EXPECT_EQ(Pixel(pen.x, pen.y), pens[i].second);
    // A string that draws in black has to set colour 1 again before it ends, or the next string
    // would erase instead of draw.
    EXPECT_EQ(pen.colour, 1);
  }
}

TEST(DungeonMapTest, StrokesLeave3338WhitePixelsAndErase11) {
  // Draw the strings one command at a time (each command letter starts a piece; the pen carries
  // over), so that every pixel that is white at any moment is seen.
  testing::ScriptedDevice device;
  Console console(device);
  console.SetScreenMode(kGraphicsMode);
  console.ClearScreen();
  std::set<Pixel> everWhite;
  PenState pen;
  for (std::string_view stroke : MapStrokes) {
    std::size_t start = 0;
    for (std::size_t i = 1; i <= stroke.size(); ++i) {
      // A piece ends before the next letter or at the end of the string, which is why i runs up to
      // size() itself. "C0 M -10,+30 C1" is drawn as three pieces. This suits one-letter commands
      // only: a B or N prefix cut off from its move would lose its effect, as prefixes do not
      // carry over between calls.
      if (i < stroke.size() && !std::isalpha(static_cast<unsigned char>(stroke[i]))) continue;
      DrawCommands(console, pen, stroke.substr(start, i - start));
      start = i;
      const std::set<Pixel> now = WhitePixels(console.GetScreen().picture);
      everWhite.insert(now.begin(), now.end());
    }
  }
  const Picture& picture = console.GetScreen().picture;
  EXPECT_EQ(picture.CountWhite(), 3338);
  std::set<Pixel> lost;
  // Lost means white after some piece but black at the end; a pixel erased and later redrawn does
  // not count. With 3338 left and 11 lost, 3349 pixels were white at some time.
  for (const Pixel& p : everWhite) {
    if (!picture.Get(p.first, p.second)) lost.insert(p);
  }
  const std::set<Pixel> expectedLost = {{190, 150}, {120, 165}, {130, 125}, {370, 150},
                                        {370, 160}, {140, 140}, {140, 141}, {139, 143},
                                        {138, 145}, {138, 146}, {136, 150}};
  EXPECT_EQ(lost, expectedLost);

  // Drawn in whole strings the picture is the same.
  StrokedScreen whole;
  // Guards the splitting above: if cutting a string into pieces changed its meaning, the two
  // pictures would differ.
  EXPECT_TRUE(whole.console.GetScreen().picture == picture);
  for (const Pixel& p : std::vector<Pixel>{{310, 130}, {360, 160}, {460, 120}}) {
    EXPECT_EQ(picture.Get(p.first, p.second), 1) << p.first << "," << p.second;
  }
  EXPECT_EQ(picture.Get(320, 100), 0);  // where the pen starts
  // Every stroke lies within x 70-520, y 5-190.
  for (const Pixel& p : WhitePixels(picture)) {
    EXPECT_TRUE(p.first >= 70 && p.first <= 520 && p.second >= 5 && p.second <= 190)
        << p.first << "," << p.second;
  }
}

TEST(DungeonMapTest, String13ErasesTheCornerItStartsFrom) {
  testing::ScriptedDevice device;
  Console console(device);
  console.SetScreenMode(kGraphicsMode);
  console.ClearScreen();
  PenState pen;
  // Indexes count from 0, so this draws strings 1 to 12 and MapStrokes[12] is string 13. String 12
  // ends on (190, 150), and a line also sets the pixel it starts from, so a black line from there
  // clears that corner.
  for (int i = 0; i < 12; ++i) DrawCommands(console, pen, MapStrokes[i]);
  EXPECT_EQ(console.GetScreen().picture.Get(190, 150), 1);
  DrawCommands(console, pen, MapStrokes[12]);
  EXPECT_EQ(pen.x, 140);
  EXPECT_EQ(pen.y, 150);
  EXPECT_EQ(console.GetScreen().picture.Get(190, 150), 0);
}

TEST(DungeonMapTest, LabelsAndPromptLandInTheirCellsAndEraseNothing) {
  StrokedScreen strokes;
  testing::ScriptedDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const Screen& screen = console.GetScreen();
  const std::vector<TextCell> cells = MapTextCells();

  // The strokes have no pixel in a text cell, and outside the text cells the picture is the
  // strokes' picture.
  for (int y = 0; y < kPixelHeight; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) {
      if (InTextCell(cells, x, y)) {
        // Printing a character replaces its whole 8 by 8 cell, so a stroke pixel here would vanish
        // under the text.
        EXPECT_EQ(strokes.console.GetScreen().picture.Get(x, y), 0) << x << "," << y;
      } else {
        EXPECT_EQ(screen.picture.Get(x, y), strokes.console.GetScreen().picture.Get(x, y))
            << x << "," << y;
      }
    }
  }
  // Each text cell holds its character and exactly its glyph.
  for (const TextCell& cell : cells) {
    SCOPED_TRACE(std::string(1, cell.ch) + " at row " + std::to_string(cell.row) + " column " +
                 std::to_string(cell.column));
    EXPECT_EQ(screen.At(cell.row, cell.column).ch, cell.ch);
    EXPECT_TRUE(screen.At(cell.row, cell.column).text);
    const Glyph8& glyph = GlyphFor(static_cast<unsigned char>(cell.ch));
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        // The highest bit of a glyph row is its leftmost pixel: dx 0 shifts by 7, dx 7 by 0.
        EXPECT_EQ(screen.picture.Get((cell.column - 1) * 8 + dx, (cell.row - 1) * 8 + dy),
                  (glyph[dy] >> (7 - dx)) & 1);
      }
    }
  }
  // The prompt is spelled out here, not taken from kPressSpaceBar, so a change to its wording or
  // place shows. After 29 blanks it starts in column 30.
  EXPECT_EQ(testing::RowTrimmed(screen, 25),
            std::string(29, ' ') + "Press <SPACEBAR> to continue.");
  // Index 35 is column 36, whose left edge is pixel (36 - 1) * 8 = 280, the x used for "14>"
  // below.
  EXPECT_EQ(testing::RowText(screen, 2).substr(35, 3), "14>");

  // "1" covers x 328-335, y 144-151 and "14>" x 280-303, y 8-15: their pixels are the glyphs.
  const auto glyphPixels = [&](int x0, int y0, std::string_view text) {
    // Each differing pixel adds one, so 0 means an exact match. The corners are passed as plain
    // pixel positions, which checks the labels without relying on the table's rows and columns.
    int differences = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const Glyph8& glyph = GlyphFor(static_cast<unsigned char>(text[i]));
      for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
          const int x = x0 + static_cast<int>(i) * 8 + dx;
          differences += screen.picture.Get(x, y0 + dy) != ((glyph[dy] >> (7 - dx)) & 1);
        }
      }
    }
    return differences;
  };
  EXPECT_EQ(glyphPixels(328, 144, "1"), 0);
  EXPECT_EQ(glyphPixels(280, 8, "14>"), 0);
}

TEST(DungeonMapTest, ShowingTheMapTwiceGivesTheSamePicture) {
  testing::ScriptedDevice device;
  // Each showing uses up one space bar, and one frame is recorded for each key read, hence two
  // frames.
  device.Type({testing::kSpaceKey, testing::kSpaceKey});
  Console console(device);
  ShowDungeonMap(console);
  ShowDungeonMap(console);
  ASSERT_EQ(device.Frames().size(), 2u);
  EXPECT_EQ(device.Frames()[0].mode, kGraphicsMode);
  EXPECT_TRUE(device.Frames()[0].picture == device.Frames()[1].picture);
  EXPECT_TRUE(device.Frames()[0].cells == device.Frames()[1].cells);
  testing::ScriptedDevice other;
  Console fresh(other);
  DrawDungeonMap(fresh);
  // The second showing equals the first, and the first equals a map drawn on a new console, so
  // nothing left by an earlier showing alters the picture.
  EXPECT_TRUE(device.Frames()[0].picture == fresh.GetScreen().picture);
}

TEST(DungeonMapTest, OnlyTheSpaceBarReturnsToTheTextScreen) {
  testing::ScriptedDevice device;
  device.Type({testing::FunctionKey(1), testing::kEsc, "a", "q", testing::kEnterKey,
               testing::Extended(72), testing::kSpaceKey, "x"});
  Console console(device);
  // These colours differ from the 7 and 0 expected at the end, so the blank check fails if the old
  // colours survive the return to text.
  console.SetColors(15, 1, 0);
  console.ClearScreen();
  ShowDungeonMap(console);
  // Six other keys and the space bar make seven frames; "x" after them must stay in the queue.
  ASSERT_EQ(device.Frames().size(), 7u);  // the last key is left unread
  for (const Screen& frame : device.Frames()) {
    EXPECT_EQ(frame.mode, kGraphicsMode);
    // A key that does not dismiss the map must not change its picture either.
    EXPECT_TRUE(frame.picture == device.Frames()[0].picture);
  }
  EXPECT_EQ(device.KeysLeft(), 1u);
  EXPECT_EQ(console.Mode(), kTextMode);
  EXPECT_TRUE(testing::IsBlank(console.GetScreen(), 7, 0))
      << testing::DumpScreen(console.GetScreen());

  // Without the space bar the map stays up, waiting.
  testing::ScriptedDevice waiting;
  // Neither key dismisses the map, so the next read finds the script empty and throws, which ends
  // a wait that would otherwise go on.
  waiting.Type({testing::kEsc, testing::FunctionKey(1)});
  Console stuck(waiting);
  EXPECT_THROW(ShowDungeonMap(stuck), testing::ScriptExhausted);
  EXPECT_EQ(stuck.Mode(), kGraphicsMode);
}

}  // namespace
}  // namespace ironmaw

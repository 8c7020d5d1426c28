#include "map/DrawCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/Console.h"
#include "console/Font.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

PixelSet WhitePixels(const Picture& picture) {
  PixelSet white;
  for (int y = 0; y < kPixelHeight; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) {
      if (picture.Get(x, y)) white.insert({x, y});
    }
  }
  return white;
}

PixelSet Row(int y, int x0, int x1) {
  PixelSet pixels;
  for (int x = x0; x <= x1; ++x) pixels.insert({x, y});
  return pixels;
}

PixelSet Column(int x, int y0, int y1) {
  PixelSet pixels;
  for (int y = y0; y <= y1; ++y) pixels.insert({x, y});
  return pixels;
}

PixelSet Union(PixelSet a, const PixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// A console showing the graphics screen, freshly cleared: pen at (320, 100), colour 1.
struct GraphicsScreen {
  GraphicsScreen() {
    console.SetScreenMode(kGraphicsMode);
    console.ClearScreen();
  }
  // Runs one string; returns where it stopped when it is an error.
  std::optional<std::size_t> Draw(std::string_view commands) {
    try {
      DrawCommands(console, pen, commands);
      return std::nullopt;
    } catch (const IllegalFunctionCall& error) {
      EXPECT_STREQ(error.what(), "Illegal function call");
      return error.Position();
    }
  }
  const Picture& picture() const { return console.GetScreen().picture; }

  testing::ScriptedDevice device;
  Console console{device};
  PenState pen;
};

struct Case {
  std::string_view commands;
  Pixel pen;
  std::optional<PixelSet> white = std::nullopt;           // exactly these pixels are white
  std::optional<std::string_view> sameAs = std::nullopt;  // the same picture as this string
  int whiteCount = -1;                                    // this many white pixels
  std::optional<std::size_t> errorAt = std::nullopt;      // stops with an error at this index
  int colour = 1;                                         // drawing colour afterwards
};

TEST(DrawCommandsTest, CommandsFromAClearedScreen) {
  const PixelSet line0093 = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2},
                             {5, 2}, {6, 2}, {7, 3}, {8, 3}, {9, 3}};
  const PixelSet box = Union(Union(Row(90, 300, 310), Row(100, 300, 310)),
                             Union(Column(300, 90, 100), Column(310, 90, 100)));
  const std::vector<Case> cases = {
      // Moves and the pixels they set.
      {"R0", {320, 100}, PixelSet{{320, 100}}},
      {"U10", {320, 90}, Column(320, 90, 100)},
      {"E3", {323, 97}, PixelSet{{320, 100}, {321, 99}, {322, 98}, {323, 97}}},
      {"F2 G2 H2 E2",
       {320, 100},
       PixelSet{{320, 100},
                {321, 101},
                {322, 102},
                {321, 103},
                {320, 104},
                {319, 103},
                {318, 102},
                {319, 101}}},
      {"C0 M -10,+30 C1", {310, 130}, PixelSet{}},
      {"BM0,0 M9,3", {9, 3}, line0093},
      {"BM9,3 M0,0", {0, 0}, line0093},
      {"M 30,0", {30, 0}, std::nullopt, "BM30,0 M320,100"},
      {"M +30,0", {350, 100}, Row(100, 320, 350)},
      {"M -10,+30", {310, 130}, std::nullopt, "BM310,130 M320,100"},
      {"M-5,-5", {315, 95}, std::nullopt, "M315,95"},  // a sign makes it relative
      // Reading rules: lower case, blanks inside numbers, absent arguments, ";" and signs.
      {"d15", {320, 115}, std::nullopt, "D15"},
      {"D1 5", {320, 115}, std::nullopt, "D15"},
      {"bm10,10 m20,20", {20, 20}, std::nullopt, "BM10,10 M20,20"},
      {"M 1 0 , 2 0", {10, 20}, std::nullopt, "M10,20"},
      {"U", {320, 99}, Column(320, 99, 100)},
      {"UR", {321, 99}, PixelSet{{320, 100}, {320, 99}, {321, 99}}},
      {"U;", {320, 100}, PixelSet{{320, 100}}},  // no digits before ";": move 0 (kept on purpose)
      {"U5;R5", {325, 95}, Union(Column(320, 95, 100), Row(95, 320, 325))},
      {"U+-5", {320, 105}, Column(320, 100, 105)},
      {"U-+5", {320, 105}, Column(320, 100, 105)},
      {"U--5", {320, 95}, Column(320, 95, 100)},
      {"U+R", {321, 100}, Row(100, 320, 321)},  // "+" and no digits: 0
      // Five digits, and 16-bit wrapping.
      {"U12345", {320, -12245}, Column(320, 0, 100)},
      {"U12345  ", {320, -12245}, Column(320, 0, 100)},
      {"U1234 5", {320, -12245}, Column(320, 0, 100)},
      {"U00001", {320, 99}, Column(320, 99, 100)},
      {"U65535", {320, 101}, Column(320, 100, 101)},                 // 65535 is -1
      {"U99999", {320, 31173}, Column(320, 100, 199)},               // 99999 wraps to -31073
      {"R9999 R9999 R9999 R9999", {-25220, 100}, Row(100, 0, 639)},  // 30317 + 9999 wraps
      {"L-32768", {-32448, 100}, Row(100, 0, 320)},                  // -(-32768) is -32768 again
      // Colours: the low 8 bits; 0 draws black and erases.
      {"R10 C256 L10", {320, 100}, PixelSet{}, std::nullopt, -1, std::nullopt, 0},
      {"C2 R3", {323, 100}, Row(100, 320, 323), std::nullopt, -1, std::nullopt, 2},
      {"C-1 R3", {323, 100}, Row(100, 320, 323), std::nullopt, -1, std::nullopt, 255},
      {"C; R3", {323, 100}, PixelSet{}, std::nullopt, -1, std::nullopt, 0},
      // Lines partly or wholly off the screen, and a pen that stays off it.
      {"BM630,100 R20 D5 L20", {630, 105}, Union(Row(100, 630, 639), Row(105, 630, 639))},
      {"BL330 M+660,+0", {650, 100}, Row(100, 0, 639)},  // from (-10, 100) to (650, 100)
      {"M-420,-100", {-100, 0}, std::nullopt, "BM0,24 M320,100"},
      {"M-420,+99", {-100, 199}, std::nullopt, "BM0,175 M320,100"},
      {"BM100,190 M110,210", {110, 210}, std::nullopt, "BM100,190 M104,199"},
      // The rounding of the clipped end: a half step goes away from zero.
      {"BM2,49 M-4,+1", {-2, 50}, Row(49, 0, 2)},
      {"BM2,51 M-4,-1", {-2, 50}, Row(51, 0, 2)},
      {"BM0,5 BL10 M+15,-15", {5, -10}, PixelSet{}},   // passes by the corner
      {"BM0,0 BH10 M+5,+310", {-5, 300}, PixelSet{}},  // both ends left of the screen
      // Scale: n/4, the product in 16 bits, truncated toward zero; absolute M is not scaled.
      {"S8 R5", {330, 100}, Row(100, 320, 330)},
      {"S4 R5", {325, 100}, Row(100, 320, 325)},
      {"S2 R5", {322, 100}, Row(100, 320, 322)},
      {"S2 L5", {318, 100}, Row(100, 318, 320)},
      {"S8 M10,10", {10, 10}, std::nullopt, "M10,10"},
      {"S8 M+5,5", {330, 110}, std::nullopt, "M+10,10"},
      {"S255 R200", {-3314, 100}, Row(100, 0, 320)},  // 200 x 255 wraps to -14536
      // B and N act on the next move only.
      {"BR10", {330, 100}, PixelSet{}},
      {"NR10", {320, 100}, Row(100, 320, 330)},
      {"BNR10", {320, 100}, PixelSet{}},
      {"BR10R10", {340, 100}, Row(100, 330, 340)},
      {"BC1R10", {330, 100}, PixelSet{}},
      // Rotation, with the pixel aspect of the screen.
      {"A0R10", {330, 100}, Row(100, 320, 330)},
      {"A1U10", {296, 100}, Row(100, 296, 320)},  // up turns left, 10 rows make 24 columns
      {"A1R10", {320, 96}, Column(320, 96, 100)},
      {"A2R10", {310, 100}, Row(100, 310, 320)},
      {"A3U10", {344, 100}, Row(100, 320, 344)},  // the fraction carries one pixel
      {"TA90U10", {296, 100}, std::nullopt, "A1U10"},
      {"TA-270U10", {296, 100}, std::nullopt, "A1U10"},
      {"TA360R10", {330, 100}, Row(100, 320, 330)},
      {"TA45R10", {327, 97}, std::nullopt, "M327,97"},
      {"A1M+0,-10", {296, 100}, std::nullopt, "A1U10"},
      {"A1M296,50", {296, 50}, std::nullopt, "M296,50"},  // absolute M is not rotated
      // Fill: 4-connected, up to the border colour, inside the screen.
      {"BM300,90 R10 D10 L10 U10 BM305,95 P1,1", {305, 95}, std::nullopt, std::nullopt, 121},
      {"BM300,90 R10 D10 L10 U10 BM305,95 P2,3", {305, 95}, std::nullopt, std::nullopt, 121},
      {"BM300,90 R10 D10 L10 U10 BM305,95 P0,1", {305, 95}, box},
      {"BM300,90 R10 D10 L10 U10 P1,1", {300, 90}, box},  // the pen on the border
      {"BM320,90 F10 G10 H10 E10 BM320,100 P1,1", {320, 100}, std::nullopt, std::nullopt, 221},
      {"BM0,50 R639 BM5,5 P1,1", {5, 5}, std::nullopt, std::nullopt, 640 * 51},
      {"P1,1", {320, 100}, std::nullopt, std::nullopt, 640 * 200},
      {"P1,1 C0 BM300,90 R10 D10 L10 U10 BM305,95 P0,0 C1",
       {305, 95},
       std::nullopt,
       std::nullopt,
       640 * 200 - 121},
      {"BM0,0 BH5 P1,1", {-5, -5}, PixelSet{}},
      // Errors stop at the offending character; what was drawn stays.
      {"Z", {320, 100}, PixelSet{}, std::nullopt, -1, 0},
      {"R5 Q", {325, 100}, Row(100, 320, 325), std::nullopt, -1, 3},
      {"U5,R5", {320, 95}, Column(320, 95, 100), std::nullopt, -1, 2},
      {"U12345R1", {320, 100}, PixelSet{}, std::nullopt, -1, 6},
      {"U12345;", {320, 100}, PixelSet{}, std::nullopt, -1, 6},
      {"U1 2 3 4 5 6", {320, 100}, PixelSet{}, std::nullopt, -1, 11},
      {"M12345,1", {320, 100}, PixelSet{}, std::nullopt, -1, 6},
      {"U-", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
      {"U+ ", {320, 100}, PixelSet{}, std::nullopt, -1, 3},
      {"M", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"M10", {320, 100}, PixelSet{}, std::nullopt, -1, 3},
      {"M10;5", {320, 100}, PixelSet{}, std::nullopt, -1, 4},
      {"M10U", {320, 100}, PixelSet{}, std::nullopt, -1, 3},
      {"M10,", {320, 100}, PixelSet{}, std::nullopt, -1, 4},
      {"M+", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
      {"C", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"C U1", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
      {"S", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"S0", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"S 256", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
      {"A", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"A4", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"A-1", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"T", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"TB", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"TA", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
      {"TA361", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
      {"TA-361", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
      {"P", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"PU", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"P1", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
      {"P1;2", {320, 100}, PixelSet{}, std::nullopt, -1, 3},
      {"P1,", {320, 100}, PixelSet{}, std::nullopt, -1, 3},
      {"P1,U", {320, 100}, PixelSet{}, std::nullopt, -1, 3},
      // No program variables: X and "=" are errors.
      {"R1 X", {321, 100}, Row(100, 320, 321), std::nullopt, -1, 3},
      {"x", {320, 100}, PixelSet{}, std::nullopt, -1, 0},
      {"U=5", {320, 100}, PixelSet{}, std::nullopt, -1, 1},
      {"M-=1,2", {320, 100}, PixelSet{}, std::nullopt, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.commands));
    GraphicsScreen screen;
    EXPECT_EQ(screen.Draw(c.commands), c.errorAt);
    const PenState& pen = screen.pen;
    EXPECT_EQ(Pixel(pen.x, pen.y), c.pen);
    EXPECT_EQ(pen.colour, c.colour);
    if (c.white) {
      EXPECT_EQ(WhitePixels(screen.picture()), *c.white);
    }
    if (c.sameAs) {
      GraphicsScreen other;
      ASSERT_EQ(other.Draw(*c.sameAs), std::nullopt);
      EXPECT_TRUE(screen.picture() == other.picture()) << "differs from " << *c.sameAs;
    }
    if (c.whiteCount >= 0) {
      EXPECT_EQ(screen.picture().CountWhite(), c.whiteCount);
    }
  }
}

// Every line sets, in column j from its left end, the row floor(j * a / dx + 3/4) from the left
// end's row (rows and columns exchanged for steep lines), whichever end it starts from.
TEST(DrawCommandsTest, LinesFollowTheQuarterPixelRule) {
  const std::vector<Pixel> ends = {{0, 0},   {9, 3},    {639, 199}, {100, 7}, {37, 150},
                                   {300, 0}, {101, 60}, {5, 199},   {638, 1}, {320, 100}};
  for (const Pixel& p : ends) {
    for (const Pixel& q : ends) {
      const auto [left, right] = p.first <= q.first ? std::pair(p, q) : std::pair(q, p);
      const int dx = right.first - left.first;
      const int dy = right.second - left.second;
      const int a = std::abs(dy);
      const int sy = dy >= 0 ? 1 : -1;
      PixelSet expected;
      if (a < dx) {
        for (int j = 0; j <= dx; ++j) {
          expected.insert({left.first + j, left.second + sy * ((4 * j * a + 3 * dx) / (4 * dx))});
        }
      } else if (dx == 0) {
        expected = Column(left.first, std::min(p.second, q.second), std::max(p.second, q.second));
      } else {
        for (int i = 0; i <= a; ++i) {
          expected.insert({left.first + (4 * i * dx + 3 * a) / (4 * a), left.second + sy * i});
        }
      }
      const std::string line = "BM" + std::to_string(p.first) + "," + std::to_string(p.second) +
                               " M" + std::to_string(q.first) + "," + std::to_string(q.second);
      SCOPED_TRACE(line);
      GraphicsScreen screen;
      ASSERT_EQ(screen.Draw(line), std::nullopt);
      EXPECT_EQ(WhitePixels(screen.picture()), expected);
    }
  }
}

TEST(DrawCommandsTest, PenColourAndScaleCarryOverButPrefixesDoNot) {
  GraphicsScreen screen;
  screen.Draw("S8 C0 R5 B");
  screen.Draw("C1 R5");  // a B left at the end of a string does not reach into the next one
  EXPECT_EQ(WhitePixels(screen.picture()), Row(100, 330, 340));
  screen.Draw("N");
  screen.Draw("D1");
  EXPECT_EQ(screen.pen.y, 102);
}

TEST(DrawCommandsTest, ClearScreenResetsThePen) {
  GraphicsScreen screen;
  screen.Draw("A1 S8 C0 BM10,10 N");
  screen.console.ClearScreen();
  screen.Draw("");  // the pen as the next string finds it
  const PenState& pen = screen.pen;
  EXPECT_EQ(Pixel(pen.x, pen.y), Pixel(320, 100));
  EXPECT_EQ(pen.colour, 1);
  EXPECT_EQ(pen.scale, 0);
  EXPECT_FALSE(pen.rotated);
  EXPECT_FALSE(pen.noUpdate);
  EXPECT_EQ(pen.fractionX, 128);
  screen.Draw("R3");
  EXPECT_EQ(WhitePixels(screen.picture()), Row(100, 320, 323));
}

TEST(DrawCommandsTest, TextModeIsAnError) {
  testing::ScriptedDevice device;
  Console console(device);
  PenState pen;
  EXPECT_THROW(DrawCommands(console, pen, "R10"), IllegalFunctionCall);
  EXPECT_EQ(console.GetScreen().picture.CountWhite(), 0);
  EXPECT_EQ(pen.x, 320);
}

TEST(DrawCommandsTest, PrintedCharacterReplacesTheStrokesInItsCell) {
  GraphicsScreen screen;
  screen.Draw("BM0,4 R20 BM3,0 D20");  // through the cells of row 1 columns 1-3 and below
  screen.console.MoveCursor(1, 1);
  screen.console.PrintText("A");
  const Glyph8& glyph = GlyphFor('A');
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(screen.picture().Get(x, y), (glyph[y] >> (7 - x)) & 1) << x << "," << y;
    }
  }
  EXPECT_EQ(screen.picture().Get(8, 4), 1);  // the cell beside it keeps its stroke
  EXPECT_EQ(screen.picture().Get(3, 8), 1);  // and so does the cell below
}

}  // namespace
}  // namespace ironmaw

#include "display/NearestColour.h"

#include <gtest/gtest.h>

#include "display/Palette.h"

namespace ironmaw {
namespace {

// Pairs of the published test data of the CIEDE2000 formula (Sharma, Wu and Dalal, 2005): a
// blue pair, a grey and a near grey, a hue across 0 degrees, and two large differences.
TEST(NearestColourTest, Ciede2000MatchesThePublishedTestData) {
  struct Pair {
    Lab first, second;
    double difference;
  };
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
  };
  for (const Pair& pair : pairs) {
    EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.difference, 0.00005);
    EXPECT_NEAR(Ciede2000(pair.second, pair.first), pair.difference, 0.00005);
  }
  const Lab blue = ToLab(0x0000FF);
  EXPECT_NEAR(blue.l, 32.30, 0.01);
  EXPECT_NEAR(blue.a, 79.19, 0.01);
  EXPECT_NEAR(blue.b, -107.86, 0.01);
  EXPECT_NEAR(ToLab(0xFFFFFF).l, 100, 0.01);
  EXPECT_NEAR(Cie76(ToLab(0x000000), ToLab(0xFFFFFF)), 100, 0.01);
}

TEST(NearestColourTest, ThePaletteOf256) {
  EXPECT_EQ(Xterm256Rgb(16), 0x000000u);
  EXPECT_EQ(Xterm256Rgb(19), 0x0000AFu);
  EXPECT_EQ(Xterm256Rgb(130), 0xAF5F00u);
  EXPECT_EQ(Xterm256Rgb(231), 0xFFFFFFu);
  EXPECT_EQ(Xterm256Rgb(232), 0x080808u);
  EXPECT_EQ(Xterm256Rgb(255), 0xEEEEEEu);
}

// Each PC colour's nearest: the cube's or the ramp's, and close (a difference of 1 is about
// the least the eye tells apart; brown, #AA5500, falls between the cube's levels the most). For
// blue and yellow, which xterm's own 16 show as #0000EE and #FFFF00, far closer than those.
// The program's table is the search's result for each PC colour.
TEST(NearestColourTest, EveryPcColourHasACloseMatch) {
  for (int colour = 0; colour < 16; ++colour) {
    const int index = PcColoursIn256()[static_cast<std::size_t>(colour)];
    const double difference = Ciede2000(ToLab(PaletteRgb(colour)), ToLab(Xterm256Rgb(index)));
    EXPECT_LT(difference, colour == 6 ? 4.0 : 3.01) << colour;
    EXPECT_EQ(Nearest256(PaletteRgb(colour)), index);
  }
  EXPECT_GT(Ciede2000(ToLab(PaletteRgb(1)), ToLab(0x0000EE)), 8.0);
  EXPECT_LT(Ciede2000(ToLab(PaletteRgb(1)), ToLab(Xterm256Rgb(19))), 1.0);
  EXPECT_GT(Ciede2000(ToLab(PaletteRgb(14)), ToLab(0xFFFF00)), 3.5);
  EXPECT_LT(Ciede2000(ToLab(PaletteRgb(14)), ToLab(Xterm256Rgb(227))), 1.0);
}

}  // namespace
}  // namespace ironmaw

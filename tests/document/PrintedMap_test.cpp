#include "document/PrintedMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "map/DungeonMap.h"
#include "support/Pictures.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

bool Inside(const MapArea& area, int x, int y) {
  return x >= area.left && x < area.left + area.width && y >= area.top &&
         y < area.top + area.height;
}

TEST(PrintedMap, TheMapDarkOnWhiteWithoutThePromptRowAndTheLegendInAnEmptyCorner) {
  const testing::DecodedPng decoded = testing::DecodePng(PrintedMapPng());
  ASSERT_TRUE(decoded.ok) << decoded.message;
  const std::vector<std::uint8_t>& grey = decoded.samples;
  const unsigned width = decoded.width;
  const unsigned height = decoded.height;
  ASSERT_EQ(width, static_cast<unsigned>(kPrintedMapWidth));
  ASSERT_EQ(height, static_cast<unsigned>(kPrintedMapHeight));

  testing::ScriptedDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const Picture& screen = console.GetScreen().picture;
  // The rows doubled stop above the prompt: the picture ends where its row begins.
  const int sourceRows = kPrintedMapHeight / 2;
  ASSERT_EQ(sourceRows, (kMapPromptRow - 1) * (kPixelHeight / kRows));

  int mismatches = 0;
  int legendInk = 0;
  int coveredStrokes = 0;
  for (int y = 0; y < kPrintedMapHeight; ++y) {
    for (int x = 0; x < kPrintedMapWidth; ++x) {
      const bool stroke = screen.Get(x, y / 2) != 0;
      const bool dark = grey[static_cast<std::size_t>(y) * width + x] == 0;
      for (const MapArea& area : {kLegendArea, kNorthArea, kScaleArea}) {
        coveredStrokes += stroke && Inside(area, x, y);
      }
      if (Inside(kLegendArea, x, y)) {
        legendInk += dark;
      } else {
        mismatches += dark != stroke;  // every stroke black, the paper white
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(coveredStrokes, 0) << "the legend, north arrow or scale bar covers the map";
  EXPECT_GT(legendInk, 100) << "the legend's samples are missing";
}

TEST(PrintedMap, TheScaleBarIsAsLongAsItSaysAtTheMapsScale) {
  const std::string html = PrintedMapHtml(PrintedMapPng());
  const std::size_t scale = html.find("<g class=\"scale\"");
  ASSERT_NE(scale, std::string::npos);
  const std::string bar = html.substr(scale, html.find("</g>", scale) - scale);
  // Its segments, left to right, from one end to the other without a gap.
  const std::regex segment("<rect x=\"(\\d+)\" y=\"\\d+\" width=\"(\\d+)\"");
  int left = -1;
  int right = -1;
  for (auto it = std::sregex_iterator(bar.begin(), bar.end(), segment);
       it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]);
    if (left < 0) left = x;
    EXPECT_TRUE(right < 0 || x == right) << "a gap in the bar at " << x;
    right = x + std::stoi((*it)[2]);
  }
  ASSERT_GT(right, left);
  // A printed pixel is one map column across and half a map row down.
  EXPECT_EQ((right - left) * kMapFeetPerColumn, kScaleBarFeet);
  EXPECT_EQ((right - left) * kMapFeetPerRow / 2, kScaleBarFeet);
  std::string label = ">";  // appended: g++'s Release build warns of "literal" + temporary
  label += std::to_string(kScaleBarFeet);
  label += " feet<";
  EXPECT_NE(bar.find(label), std::string::npos);
  for (const MapArea& area : {kLegendArea, kNorthArea, kScaleArea}) {
    EXPECT_GE(area.left, 0);
    EXPECT_GE(area.top, 0);
    EXPECT_LE(area.left + area.width, kPrintedMapWidth);
    EXPECT_LE(area.top + area.height, kPrintedMapHeight);
  }
  EXPECT_TRUE(Inside(kScaleArea, left, kScaleArea.top) &&
              Inside(kScaleArea, right - 1, kScaleArea.top));
}

}  // namespace
}  // namespace ironmaw

#include "document/PrintedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "map/DrawCommands.h"
#include "map/DungeonMap.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

struct PaperLine {
  double x1, y1, x2, y2;
  bool ink;
};

// The SVG's first group of a class, from its opening tag to its end ("" where it has none).
std::string GroupOf(const std::string& svg, std::string_view className) {
  std::string tag = "<g class=\"";
  tag += className;
  tag += '"';
  const std::size_t group = svg.find(tag);
  if (group == std::string::npos) return "";
  return svg.substr(group, svg.find("</g>", group) - group);
}

// The lines of the SVG's first group of strokes (the map's own), in printed units.
std::vector<PaperLine> MapPaperLines(const std::string& svg, double* penWidth) {
  const std::string strokes = GroupOf(svg, "strokes");
  const std::smatch width = [&] {
    std::smatch match;
    std::regex_search(strokes, match, std::regex("stroke-width=\"([0-9.]+)\""));
    return match;
  }();
  *penWidth = width.empty() ? 0 : std::stod(width[1]);
  const std::regex line(
      "<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"([^/]*)/>");
  std::vector<PaperLine> lines;
  for (auto it = std::sregex_iterator(strokes.begin(), strokes.end(), line);
       it != std::sregex_iterator(); ++it) {
    lines.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stod((*it)[4]), (*it)[5].str().find("#fff") == std::string::npos});
  }
  return lines;
}

// The map drawn on screen: its strokes alone (no room numbers), and the lines the pen drew.
struct ScreenMap {
  testing::ScriptedDevice device;
  Console console{device};
  std::vector<DrawnLine> lines;
  ScreenMap() {
    console.SetScreenMode(kGraphicsMode);
    console.ClearScreen();
    PenState pen;
    for (std::string_view stroke : MapStrokes) DrawCommands(console, pen, stroke, &lines);
  }
  const Picture& picture() const { return console.GetScreen().picture; }
};

// The printed map drawn at print resolution (kSamples samples a printed unit each way, each
// line a rectangle of the pen's width with square ends, in order, the paper's colour covering
// ink), then seen at the screen's resolution: a screen pixel is dark when the middle of its
// area (the middle half each way) is inked anywhere; a slanted line may touch the corners of the
// pixels beside its steps. Every pixel but those an erasing line crosses agrees with the screen.
TEST(PrintedMap, TheStrokesAtPrintResolutionLandOnThePixelsTheScreenLights) {
  const std::string svg = PrintedMapSvg();
  double pen = 0;
  const std::vector<PaperLine> lines = MapPaperLines(svg, &pen);
  ScreenMap screen;
  ASSERT_EQ(lines.size(), screen.lines.size()) << "one printed line for each line drawn";
  ASSERT_GT(pen, 0.2) << "a pen too fine to print";
  ASSERT_LT(pen, 1.0) << "a pen wider than a screen pixel spills into its neighbours";

  constexpr int kSamples = 4;
  const int width = kPrintedMapWidth * kSamples;
  const int height = kPrintedMapHeight * kSamples;
  std::vector<char> ink(static_cast<std::size_t>(width) * height, 0);
  for (const PaperLine& line : lines) {
    const double dx = line.x2 - line.x1;
    const double dy = line.y2 - line.y1;
    const double length = std::hypot(dx, dy);
    const double ux = length > 0 ? dx / length : 1;
    const double uy = length > 0 ? dy / length : 0;
    const double half = pen / 2;
    const int x0 = std::max(0, static_cast<int>((std::min(line.x1, line.x2) - 1) * kSamples));
    const int x1 =
        std::min(width - 1, static_cast<int>((std::max(line.x1, line.x2) + 1) * kSamples));
    const int y0 = std::max(0, static_cast<int>((std::min(line.y1, line.y2) - 1) * kSamples));
    const int y1 =
        std::min(height - 1, static_cast<int>((std::max(line.y1, line.y2) + 1) * kSamples));
    for (int sy = y0; sy <= y1; ++sy) {
      for (int sx = x0; sx <= x1; ++sx) {
        const double px = (sx + 0.5) / kSamples - line.x1;
        const double py = (sy + 0.5) / kSamples - line.y1;
        const double along = px * ux + py * uy;
        const double across = std::abs(px * uy - py * ux);
        if (along >= -half && along <= length + half && across <= half) {
          ink[static_cast<std::size_t>(sy) * width + sx] = line.ink ? 1 : 0;
        }
      }
    }
  }
  // The pixels an erasing line crosses, and their neighbours: there the paper's colour cuts a
  // thinner gap than a whole pixel.
  testing::ScriptedDevice device;
  Console erasers(device);
  erasers.SetScreenMode(kGraphicsMode);
  erasers.ClearScreen();
  PenState erasing;
  int erasingLines = 0;
  for (const DrawnLine& line : screen.lines) {
    if (line.white) continue;
    ++erasingLines;
    DrawCommands(erasers, erasing,
                 "BM" + std::to_string(line.x1) + "," + std::to_string(line.y1) + " M" +
                     std::to_string(line.x2) + "," + std::to_string(line.y2));
  }
  EXPECT_GT(erasingLines, 0) << "the map's black moves are listed too";
  const Picture& erased = erasers.GetScreen().picture;
  const auto nearEraser = [&](int x, int y) {
    for (int ny = std::max(0, y - 1); ny <= std::min(kPixelHeight - 1, y + 1); ++ny) {
      for (int nx = std::max(0, x - 1); nx <= std::min(kPixelWidth - 1, x + 1); ++nx) {
        if (erased.Get(nx, ny) != 0) return true;
      }
    }
    return false;
  };

  int mismatches = 0;
  int lit = 0;
  for (int y = 0; y < kPrintedMapHeight / 2; ++y) {
    for (int x = 0; x < kPrintedMapWidth; ++x) {
      bool dark = false;
      for (int sy = 2 * y * kSamples + kSamples / 2;
           sy < 2 * (y + 1) * kSamples - kSamples / 2 && !dark; ++sy) {
        for (int sx = x * kSamples + kSamples / 4; sx < (x + 1) * kSamples - kSamples / 4 && !dark;
             ++sx) {
          dark = ink[static_cast<std::size_t>(sy) * width + sx] != 0;
        }
      }
      const bool onScreen = screen.picture().Get(x, y) != 0;
      lit += onScreen;
      if (dark != onScreen && !nearEraser(x, y)) {
        if (++mismatches <= 10) {
          ADD_FAILURE() << "pixel " << x << "," << y << (onScreen ? " lit on screen" : " dark")
                        << " only " << (onScreen ? "there" : "in print");
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(lit, 1000) << "the map's strokes are missing";
}

// Each room number's characters stand on the screen cells the screen font draws them in,
// and the key, the scale bar and the north arrow stand below the screen's rows, in the view.
TEST(PrintedMap, RoomNumbersStandOnTheirCellsAndTheKeyBelowTheMap) {
  const std::string svg = PrintedMapSvg();
  const std::string numbers = GroupOf(svg, "room-numbers");
  ASSERT_FALSE(numbers.empty());
  const std::regex text("<text x=\"([0-9 ]+)\" y=\"([0-9]+)\">([^<]*)</text>");
  // The screen's room numbers: the whole map screen without its strokes.
  testing::ScriptedDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const ScreenMap strokes;
  std::size_t label = 0;
  for (auto it = std::sregex_iterator(numbers.begin(), numbers.end(), text);
       it != std::sregex_iterator(); ++it, ++label) {
    ASSERT_LT(label, MapLabels.size());
    std::string shown = (*it)[3];
    for (const auto& [escaped, plain] : {std::pair{"&gt;", ">"}, std::pair{"&lt;", "<"}}) {
      for (std::size_t at = shown.find(escaped); at != std::string::npos;
           at = shown.find(escaped)) {
        shown.replace(at, std::string_view(escaped).size(), plain);
      }
    }
    EXPECT_EQ(shown, MapLabels[label].text);
    std::istringstream xs((*it)[1]);
    const int baseline = std::stoi((*it)[2]);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      int x = 0;
      ASSERT_TRUE(xs >> x) << shown;
      // The screen font's ink of this character: its cell less the strokes.
      const int cellLeft = (MapLabels[label].column - 1 + static_cast<int>(i)) * 8;
      const int cellTop = (MapLabels[label].row - 1) * 8;
      int left = kPixelWidth, right = -1, top = kPixelHeight, bottom = -1;
      for (int y = cellTop; y < cellTop + 8; ++y) {
        for (int cx = cellLeft; cx < cellLeft + 8; ++cx) {
          if (console.GetScreen().picture.Get(cx, y) != 0 && strokes.picture().Get(cx, y) == 0) {
            left = std::min(left, cx);
            right = std::max(right, cx);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
        }
      }
      ASSERT_GE(right, left) << "no ink for " << shown << " on screen";
      // Its middle over the screen glyph's ink; the baseline under the glyph's middle, in its
      // cell.
      EXPECT_TRUE(x >= left && x <= right + 1)
          << shown << " at " << x << ", its ink on screen " << left << ".." << right;
      EXPECT_GT(baseline, top + bottom + 1) << shown;
      EXPECT_LE(baseline, 2 * (cellTop + 8)) << shown;
    }
  }
  EXPECT_EQ(label, MapLabels.size());
  for (const MapArea& area : {kLegendArea, kNorthArea, kScaleArea}) {
    EXPECT_GE(area.top, kPrintedMapHeight) << "over the map's rows";
    EXPECT_GE(area.left, kPrintedMapView.left);
    EXPECT_LE(area.left + area.width, kPrintedMapView.left + kPrintedMapView.width);
    EXPECT_LE(area.top + area.height, kPrintedMapView.top + kPrintedMapView.height);
  }
}

TEST(PrintedMap, TheScaleBarIsAsLongAsItSaysWithEachNumberOverItsMark) {
  const std::string svg = PrintedMapSvg();
  const std::string bar = GroupOf(svg, "scale");
  ASSERT_FALSE(bar.empty());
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
  // A printed unit is one map column across and half a map row down.
  EXPECT_EQ((right - left) * kMapFeetPerColumn, kScaleBarFeet);
  EXPECT_EQ((right - left) * kMapFeetPerRow / 2, kScaleBarFeet);
  // Each number stands centred over the mark of its feet.
  for (int feet : {0, kScaleBarFeet / 2, kScaleBarFeet}) {
    std::string number = "<text x=\"";
    number += std::to_string(left + feet);
    number += "\" y=\"\\d+\" text-anchor=\"middle\">";
    number += std::to_string(feet);
    number += "</text>";
    EXPECT_TRUE(std::regex_search(bar, std::regex(number))) << feet << "\n" << bar;
  }
  EXPECT_NE(bar.find(">feet</text>"), std::string::npos);
}

}  // namespace
}  // namespace ironmaw

#include "document/PrintedMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "map/DrawCommands.h"
#include "map/DungeonMap.h"

namespace ironmaw {
namespace {

// The screen's pixel rows above its prompt row.
constexpr int kCellWidth = kPixelWidth / kColumns;
constexpr int kCellHeight = kPixelHeight / kRows;
constexpr int kSourceRows = (kMapPromptRow - 1) * kCellHeight;
static_assert(kPrintedMapWidth == kPixelWidth && kPrintedMapHeight == 2 * kSourceRows,
              "the printed frame is the screen's columns and its rows above the prompt, twice");
// One scale bar serves both ways only when a printed unit is as many feet across as down.
static_assert(kMapFeetPerColumn * kPixelWidth / kPrintedMapWidth ==
                  kMapFeetPerRow * kSourceRows / kPrintedMapHeight,
              "the printed map's units must be square in feet");
constexpr int kFeetPerUnit = kMapFeetPerColumn * kPixelWidth / kPrintedMapWidth;
static_assert(kPrintedPenWidth < 1.0, "a stroke must stay inside the pixels it lights");

// One mark of the key: its sample drawn with the map's drawing commands (absolute moves, in the
// screen's 640x200 pixels), moved to its place in the key so that the middle of its left edge
// stands at (x, y), and its name beside it, from textX on.
struct LegendEntry {
  std::string_view name;  // its lines parted by '\n'
  std::string_view strokes;
  int x;
  int y;
  int textX;
};

// The samples copy the map's own marks: the 5x5 square set into a wall, the X on a wall, a
// corridor 10 pixels wide opening into a wall without a door, and the rungs of the way in.
constexpr std::array<LegendEntry, 4> kLegend = {{
    {"Door", "BM 16,18 R12 U2 R4 D4 L4 U2 R12", 72, 432, 114},
    {"Secret door", "BM 16,32 R14 E3 G6 E3 H3 F6 H3 R14", 72, 466, 114},
    {"Passage (no door)", "BM 16,46 R28 U5 BM 16,56 R28 D5", 212, 432, 250},
    {"Rungs: the way\nup to the keep\n(the way in)",
     "BM 25,67 D20 BM 35,67 D20 BM 25,71 R10 BM 25,76 R10 BM 25,81 R10 BM 25,86 R10", 222, 476,
     250},
}};

// The scale bar: its left end and its top, in printed units.
constexpr int kScaleLeft = kScaleArea.left + 12;
constexpr int kScaleTop = kScaleArea.top + 22;
constexpr int kScaleStep = 10;  // feet a segment

// Where a room number's baseline stands below the top of its cell (the type's size, 13 units,
// is set in the document's style sheet).
constexpr int kLabelBaseline = 13;

// A number of printed units: whole, or with its one decimal (pixel centres are halves).
std::string Units(double value) {
  const long tenths = std::lround(value * 10);
  std::string text;
  if (tenths < 0 && tenths > -10) text += '-';
  text += std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += '.';
    text += std::to_string(std::labs(tenths % 10));
  }
  return text;
}

// A point of the screen's pixel grid (its pixel's centre) in printed units.
double UnitX(int x) {
  return x + 0.5;
}
double UnitY(int y) {
  return 2 * y + 1.0;
}

// The lines as SVG, moved by (dx, dy) units: ink in black, the pen's black lines in the
// paper's colour.
void AppendLines(std::string& svg, const std::vector<DrawnLine>& lines, double dx = 0,
                 double dy = 0) {
  for (const DrawnLine& line : lines) {
    svg += "<line x1=\"" + Units(UnitX(line.x1) + dx) + "\" y1=\"" + Units(UnitY(line.y1) + dy) +
           "\" x2=\"" + Units(UnitX(line.x2) + dx) + "\" y2=\"" + Units(UnitY(line.y2) + dy) + "\"";
    svg += line.white ? "/>\n" : " stroke=\"#fff\"/>\n";
  }
}

// <text x=".." y="..">words</text>; the words hold nothing that HTML would read as markup.
void AppendText(std::string& svg, int x, int y, std::string_view words,
                std::string_view attributes = {}) {
  svg += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
  svg += attributes;
  svg += '>';
  svg += words;
  svg += "</text>\n";
}

// A group of lines drawn with the pen on paper.
std::string StrokesGroup() {
  return "<g class=\"strokes\" stroke=\"#000\" stroke-width=\"" + Units(kPrintedPenWidth) +
         "\" stroke-linecap=\"square\">\n";
}

// The lines a run of drawing commands draws on a clear picture, in order.
std::vector<DrawnLine> LinesDrawnBy(std::span<const std::string_view> strokes) {
  OffscreenDevice device;
  Console console(device);
  console.SetScreenMode(kGraphicsMode);
  console.ClearScreen();
  PenState pen;
  std::vector<DrawnLine> lines;
  for (std::string_view stroke : strokes) DrawCommands(console, pen, stroke, &lines);
  return lines;
}

// The lines the map's drawing commands draw, in order.
std::vector<DrawnLine> MapLines() {
  return LinesDrawnBy(MapStrokes);
}

// The room numbers, each character centred on its screen cell.
void AppendRoomNumbers(std::string& svg) {
  svg += "<g class=\"room-numbers\" text-anchor=\"middle\">\n";
  for (const MapLabel& label : MapLabels) {
    const int left = (label.column - 1) * kCellWidth;
    const int top = 2 * (label.row - 1) * kCellHeight;
    std::string xs;
    for (std::size_t i = 0; i < label.text.size(); ++i) {
      if (!xs.empty()) xs += ' ';
      xs += std::to_string(left + static_cast<int>(i) * kCellWidth + kCellWidth / 2);
    }
    svg += "<text x=\"" + xs + "\" y=\"" + std::to_string(top + kLabelBaseline) + "\">";
    for (char ch : label.text) {
      svg += ch == '>' ? "&gt;" : ch == '<' ? "&lt;" : std::string(1, ch);
    }
    svg += "</text>\n";
  }
  svg += "</g>\n";
}

void AppendLegend(std::string& svg) {
  svg += "<rect class=\"key\" x=\"" + std::to_string(kLegendArea.left) + "\" y=\"" +
         std::to_string(kLegendArea.top) + "\" width=\"" + std::to_string(kLegendArea.width) +
         "\" height=\"" + std::to_string(kLegendArea.height) + "\"/>\n";
  AppendText(svg, kLegendArea.left + 8, kLegendArea.top + 16, "Key", " class=\"key-title\"");
  for (const LegendEntry& entry : kLegend) {
    const std::vector<DrawnLine> lines = LinesDrawnBy({&entry.strokes, 1});
    int left = kPixelWidth;
    int top = kPixelHeight;
    int bottom = 0;
    for (const DrawnLine& line : lines) {
      left = std::min({left, line.x1, line.x2});
      top = std::min({top, line.y1, line.y2});
      bottom = std::max({bottom, line.y1, line.y2});
    }
    svg += StrokesGroup();
    AppendLines(svg, lines, entry.x - UnitX(left), entry.y - (UnitY(top) + UnitY(bottom)) / 2);
    svg += "</g>\n";
    // Lines 12 units apart, the middle one beside the sample's middle.
    std::string_view rest = entry.name;
    const int breaks = static_cast<int>(std::count(rest.begin(), rest.end(), '\n'));
    for (int y = entry.y + 4 - 6 * breaks; !rest.empty(); y += 12) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      AppendText(svg, entry.textX, y, rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
}

// An arrow pointing up, to the top of the map, under an N.
void AppendNorth(std::string& svg) {
  const int middle = kNorthArea.left + kNorthArea.width / 2;
  const int top = kNorthArea.top;
  const auto at = [&](int dx, int dy) {
    return std::to_string(middle + dx) + "," + std::to_string(top + dy);
  };
  svg += "<g class=\"north\">\n";
  AppendText(svg, middle, top + 13, "N", " text-anchor=\"middle\" class=\"north-letter\"");
  svg += "<polygon points=\"" + at(0, 16) + " " + at(-7, 34) + " " + at(0, 30) + " " + at(7, 34) +
         "\"/>\n";
  svg += "<line x1=\"" + std::to_string(middle) + "\" y1=\"" + std::to_string(top + 30) +
         "\" x2=\"" + std::to_string(middle) + "\" y2=\"" +
         std::to_string(top + kNorthArea.height) + "\"/>\n";
  svg += "</g>\n";
}

// Segments of kScaleStep feet, black and white in turn, each number over its mark and the
// unit after the bar.
void AppendScale(std::string& svg) {
  constexpr int kSegmentUnits = kScaleStep / kFeetPerUnit;
  constexpr int kLength = kScaleBarFeet / kFeetPerUnit;
  svg += "<g class=\"scale\" data-feet=\"" + std::to_string(kScaleBarFeet) + "\" data-units=\"" +
         std::to_string(kLength) + "\">\n";
  for (int feet = 0; feet < kScaleBarFeet; feet += kScaleStep) {
    svg += "<rect x=\"" + std::to_string(kScaleLeft + feet / kFeetPerUnit) + "\" y=\"" +
           std::to_string(kScaleTop) + "\" width=\"" + std::to_string(kSegmentUnits) + "\"";
    svg += (feet / kScaleStep) % 2 == 0 ? " height=\"6\" class=\"dark\"/>\n"
                                        : " height=\"6\" class=\"light\"/>\n";
  }
  for (int feet : {0, kScaleBarFeet / 2, kScaleBarFeet}) {
    AppendText(svg, kScaleLeft + feet / kFeetPerUnit, kScaleTop - 5, std::to_string(feet),
               " text-anchor=\"middle\"");
  }
  AppendText(svg, kScaleLeft + kLength + 6, kScaleTop + 7, "feet");
  svg += "</g>\n";
}

}  // namespace

std::string PrintedMapSvg() {
  std::string svg;
  svg.reserve(32 * 1024);
  svg += "<svg class=\"map-plan\" viewBox=\"" + std::to_string(kPrintedMapView.left) + " " +
         std::to_string(kPrintedMapView.top) + " " + std::to_string(kPrintedMapView.width) + " " +
         std::to_string(kPrintedMapView.height) +
         "\" role=\"img\" aria-label=\"The dungeon map\">\n";
  svg += StrokesGroup();
  AppendLines(svg, MapLines());
  svg += "</g>\n";
  AppendRoomNumbers(svg);
  AppendLegend(svg);
  AppendNorth(svg);
  AppendScale(svg);
  svg += "</svg>\n";
  return svg;
}

std::string PrintedMapHtml() {
  std::string html = "<figure class=\"map-figure\">\n";
  html += PrintedMapSvg();
  html += "</figure>\n";
  html +=
      "<p class=\"map-note\">A number beside an arrowhead (<span class=\"map-label\">5&gt;</span>, "
      "<span class=\"map-label\">&lt;13</span>, <span class=\"map-label\">14&gt;</span>) stands "
      "outside its small room, the arrowhead pointing at the&nbsp;room.</p>\n";
  // The passages the text names but the map does not label.
  html +=
      "<p class=\"map-note\">The long corridor runs from Room #1 to Room #12; the old corridor "
      "lies north of Room #12; the top of the rungs is the way up to the&nbsp;keep.</p>\n";
  return html;
}

}  // namespace ironmaw

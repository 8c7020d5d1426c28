#include "document/PrintedMap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "console/Console.h"
#include "console/OffscreenDevice.h"
#include "display/Base64.h"
#include "display/Png.h"
#include "display/ScaledPicture.h"
#include "map/DrawCommands.h"
#include "map/DungeonMap.h"

namespace ironmaw {
namespace {

// The screen's pixel rows above its prompt row.
constexpr int kCellHeight = kPixelHeight / kRows;
constexpr int kSourceRows = (kMapPromptRow - 1) * kCellHeight;
static_assert(kPrintedMapWidth == kPixelWidth && kPrintedMapHeight == 2 * kSourceRows,
              "the printed picture is the screen's columns and its rows above the prompt, twice");
// One scale bar serves both ways only when a printed pixel is as many feet across as down.
static_assert(kMapFeetPerColumn * kPixelWidth / kPrintedMapWidth ==
                  kMapFeetPerRow * kSourceRows / kPrintedMapHeight,
              "the printed map's pixels must be square in feet");
constexpr int kFeetPerPixel = kMapFeetPerColumn * kPixelWidth / kPrintedMapWidth;

// One mark of the legend: its sample drawn with the map's drawing commands (absolute moves,
// in the screen's 640x200 pixels) in the empty top left corner, and its name beside it,
// centred on screen row `y`.
struct LegendEntry {
  std::string_view name;  // its lines parted by '\n'
  std::string_view strokes;
  int y;
};

// The samples copy the map's own marks: the 5x5 square set into a wall, the X on a wall, a
// corridor 10 pixels wide opening into a wall without a door, and the rungs of the way in.
constexpr std::array<LegendEntry, 4> kLegend = {{
    {"Door", "BM 16,18 R12 U2 R4 D4 L4 U2 R12", 18},
    {"Secret door", "BM 16,32 R14 E3 G6 E3 H3 F6 H3 R14", 32},
    {"Passage (no door)", "BM 16,46 R28 U5 BM 16,56 R28 D5", 51},
    {"Rungs: the way\nup to the keep\n(the way in)",
     "BM 25,67 D20 BM 35,67 D20 BM 25,71 R10 BM 25,76 R10 BM 25,81 R10 BM 25,86 R10", 77},
}};

// The legend's words start here, right of the samples.
constexpr int kLegendTextX = 56;

// The scale bar: its left end and its top, in printed pixels.
constexpr int kScaleLeft = kScaleArea.left + 12;
constexpr int kScaleTop = kScaleArea.top + 18;
constexpr int kScaleStep = 10;  // feet a segment

void AppendNumber(std::string& html, int value) {
  html += std::to_string(value);
}

// <text x=".." y="..">words</text>; the words hold nothing that HTML would read as markup.
void AppendText(std::string& html, int x, int y, std::string_view words,
                std::string_view attributes = {}) {
  html += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
  html += attributes;
  html += '>';
  html += words;
  html += "</text>\n";
}

void AppendLegend(std::string& html) {
  html += "<rect class=\"key\" x=\"" + std::to_string(kLegendArea.left) + "\" y=\"" +
          std::to_string(kLegendArea.top) + "\" width=\"" + std::to_string(kLegendArea.width) +
          "\" height=\"" + std::to_string(kLegendArea.height) + "\"/>\n";
  AppendText(html, kLegendArea.left + 8, kLegendArea.top + 16, "Key", " class=\"key-title\"");
  for (const LegendEntry& entry : kLegend) {
    // Lines 12 pixels apart, the middle one on the sample's row.
    std::string_view rest = entry.name;
    const int breaks = static_cast<int>(std::count(rest.begin(), rest.end(), '\n'));
    for (int y = 2 * entry.y + 4 - 6 * breaks; !rest.empty(); y += 12) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      AppendText(html, kLegendTextX, y, rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
}

// An arrow pointing up, to the top of the map, under an N.
void AppendNorth(std::string& html) {
  const int middle = kNorthArea.left + kNorthArea.width / 2;
  const int top = kNorthArea.top;
  const auto at = [&](int dx, int dy) {
    return std::to_string(middle + dx) + "," + std::to_string(top + dy);
  };
  html += "<g class=\"north\">\n";
  AppendText(html, middle, top + 18, "N", " text-anchor=\"middle\" class=\"north-letter\"");
  html += "<polygon points=\"" + at(0, 26) + " " + at(-10, 54) + " " + at(0, 48) + " " +
          at(10, 54) + "\"/>\n";
  html += "<line x1=\"" + std::to_string(middle) + "\" y1=\"" + std::to_string(top + 48) +
          "\" x2=\"" + std::to_string(middle) + "\" y2=\"" +
          std::to_string(top + kNorthArea.height) + "\"/>\n";
  html += "</g>\n";
}

// Segments of kScaleStep feet, black and white in turn, with the feet written over them.
void AppendScale(std::string& html) {
  constexpr int kSegmentPixels = kScaleStep / kFeetPerPixel;
  constexpr int kLength = kScaleBarFeet / kFeetPerPixel;
  html += "<g class=\"scale\" data-feet=\"" + std::to_string(kScaleBarFeet) + "\" data-pixels=\"" +
          std::to_string(kLength) + "\">\n";
  for (int feet = 0; feet < kScaleBarFeet; feet += kScaleStep) {
    html += "<rect x=\"";
    AppendNumber(html, kScaleLeft + feet / kFeetPerPixel);
    html += "\" y=\"";
    AppendNumber(html, kScaleTop);
    html += "\" width=\"";
    AppendNumber(html, kSegmentPixels);
    html += (feet / kScaleStep) % 2 == 0 ? "\" height=\"6\" class=\"dark\"/>\n"
                                         : "\" height=\"6\" class=\"light\"/>\n";
  }
  AppendText(html, kScaleLeft, kScaleTop - 6, "0", " text-anchor=\"middle\"");
  AppendText(html, kScaleLeft + kLength / 2, kScaleTop - 6, std::to_string(kScaleBarFeet / 2),
             " text-anchor=\"middle\"");
  AppendText(html, kScaleLeft + kLength, kScaleTop - 6, std::to_string(kScaleBarFeet) + " feet",
             " text-anchor=\"middle\"");
  html += "</g>\n";
}

}  // namespace

std::string PrintedMapPng() {
  OffscreenDevice device;
  Console console(device);
  DrawDungeonMap(console);
  PenState pen;
  for (const LegendEntry& entry : kLegend) DrawCommands(console, pen, entry.strokes);
  const ScaledPicture doubled(console.GetScreen().picture, kPrintedMapWidth, kPrintedMapHeight,
                              kSourceRows);
  constexpr std::size_t kRowBytes = (kPrintedMapWidth + 7) / 8;
  static_assert(kPrintedMapWidth % 8 == 0, "no unused bits in a row to keep black");
  return EncodePng({kPrintedMapWidth, kPrintedMapHeight, 1, PngColour::kGrey},
                   [&](int y, std::uint8_t* row) {
                     doubled.PackedRow(y, row);
                     // The screen's white strokes on black become black on white paper.
                     for (std::size_t i = 0; i < kRowBytes; ++i) {
                       row[i] = static_cast<std::uint8_t>(~row[i]);
                     }
                   });
}

std::string PrintedMapHtml(const std::string& png) {
  std::string html;
  html.reserve(png.size() * 4 / 3 + 4096);
  html += "<figure class=\"map-plan\">\n<img alt=\"The dungeon map\" width=\"";
  AppendNumber(html, kPrintedMapWidth);
  html += "\" height=\"";
  AppendNumber(html, kPrintedMapHeight);
  html += "\" src=\"data:image/png;base64,";
  html += Base64(reinterpret_cast<const unsigned char*>(png.data()), png.size());
  html += "\">\n<svg viewBox=\"0 0 ";
  AppendNumber(html, kPrintedMapWidth);
  html += ' ';
  AppendNumber(html, kPrintedMapHeight);
  html += "\" aria-hidden=\"true\">\n";
  AppendLegend(html);
  AppendNorth(html);
  AppendScale(html);
  html += "</svg>\n</figure>\n";
  // Below the picture, not inside it, so that the words over it keep their places.
  html +=
      "<p class=\"map-note\">5&gt;, &lt;13, 14&gt;: a room's number set outside the room, the "
      "arrow pointing to it.</p>\n";
  return html;
}

}  // namespace ironmaw

// The dungeon map as the printed module shows it: dark strokes on white paper at print
// resolution, without the screen's prompt row, with a key of the map's marks, a scale bar and
// the north.
#pragma once

#include <string>

namespace ironmaw {

// The printed map's frame, in printed units of a foot each: the screen's columns, and its pixel
// rows above the prompt row twice, so that a unit is one foot both ways. A screen pixel (x, y)
// covers the units [x, x + 1) across and [2y, 2y + 2) down.
inline constexpr int kPrintedMapWidth = 640;
inline constexpr int kPrintedMapHeight = 384;

// The length of the scale bar, in feet.
inline constexpr int kScaleBarFeet = 100;

// The width of the pen on paper, in printed units: thinner than a screen pixel, so that every
// stroke stays inside the pixels the screen lights for it.
inline constexpr double kPrintedPenWidth = 0.7;

// A rectangle of the printed map's frame, in its units.
struct MapArea {
  int left;
  int top;
  int width;
  int height;
};

// What the page shows of the frame: the strokes and room numbers with a margin, and under
// them a band, below the screen's rows, for the key, the scale bar and the north arrow.
inline constexpr MapArea kPrintedMapView = {60, 0, 472, 512};
inline constexpr MapArea kLegendArea = {64, 398, 300, 110};
inline constexpr MapArea kScaleArea = {376, 440, 150, 40};
inline constexpr MapArea kNorthArea = {490, 398, 30, 40};

// The map as SVG: every line the map's drawing commands draw, as a line of the pen's width
// from pixel centre to pixel centre (a black line in the paper's colour, as it erases on
// screen), in the order drawn; the room numbers in a clear type, each character centred on
// its screen cell; in the band under them the key, whose sample marks are drawn with the same
// drawing commands as the map's own, the scale bar and the north arrow.
std::string PrintedMapSvg();

// The map's figure for the document: PrintedMapSvg, and under it a note on the room numbers
// set outside their rooms, in the type of the map's numbers. Its width is left to the page's
// style.
std::string PrintedMapHtml();

}  // namespace ironmaw

// The dungeon map as the printed module shows it: dark strokes on white paper, without the
// screen's prompt row, with a legend of the map's marks, a scale bar and the north.
#pragma once

#include <string>

namespace ironmaw {

// The printed picture: the map screen's pixel rows above its prompt row, every row twice as in
// the exported map, so one pixel is one foot both ways.
inline constexpr int kPrintedMapWidth = 640;
inline constexpr int kPrintedMapHeight = 384;

// The length of the scale bar, in feet.
inline constexpr int kScaleBarFeet = 100;

// A rectangle of the printed picture, in its pixels.
struct MapArea {
  int left;
  int top;
  int width;
  int height;
};

// Where the legend, the north arrow and the scale bar stand, words included: corners of the
// picture that the map's strokes and room numbers leave empty.
inline constexpr MapArea kLegendArea = {8, 8, 164, 180};
inline constexpr MapArea kNorthArea = {588, 10, 24, 88};
inline constexpr MapArea kScaleArea = {488, 340, 146, 26};

// The printed picture as a one-bit grey PNG: the map's strokes and room numbers black on white,
// and in its empty top left corner the legend's sample marks (a door, a secret door, a passage,
// rungs), drawn with the same drawing commands as the map's own. Throws std::runtime_error
// when it cannot be encoded.
std::string PrintedMapPng();

// The map's figure for the document: the picture `png` (as PrintedMapPng makes it) embedded as
// a data URI, pixel-sharp, and over it, in the picture's own pixels, the legend's words, the
// scale bar and the north arrow; under it, a note on the room numbers set outside their rooms.
// Its width is left to the page's style.
std::string PrintedMapHtml(const std::string& png);

}  // namespace ironmaw

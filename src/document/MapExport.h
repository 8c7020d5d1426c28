// The map screen's picture as a PNG file, for printing.
#pragma once

#include <string>

namespace ironmaw {

inline constexpr int kMapPngWidth = 640;
inline constexpr int kMapPngHeight = 400;

// Draws the map screen (strokes, room numbers and prompt) off-screen and encodes its picture
// as a 640x400 black-and-white PNG in `png`, every pixel row twice, so that it keeps about the
// proportions it has on the screen. Returns false with one line of text in `error` (no line
// end) when it cannot be encoded. WriteOutputFile writes the result.
bool MapPng(std::string& png, std::string& error);

}  // namespace ironmaw

// The state of the drawing-command interpreter. It belongs to the graphics screen: it starts
// over whenever the console switches that screen on or clears it (Console::PictureResets()
// changes), which DrawCommands notices before its first command.
#pragma once

#include <cstdint>

namespace ironmaw {

struct PenState {
  std::int16_t x = 320;
  std::int16_t y = 100;
  std::uint8_t fractionX = 128;  // sub-pixel parts, in 1/256 pixel
  std::uint8_t fractionY = 128;
  std::uint8_t colour = 1;
  std::uint8_t scale = 0;  // 0: no scaling; otherwise moves are multiplied by scale / 4
  bool rotated = false;    // a rotation has been set since the last reset
  float cosine = 0;        // cos(angle)
  float sineX = 0;         // -sin(angle) * aspect
  float sineY = 0;         // sin(angle) / aspect
  bool noDraw = false;
  bool noUpdate = false;
  std::int16_t viewX1 = 0, viewY1 = 0, viewX2 = 639, viewY2 = 199;
  // The console's PictureResets() when this state was last reset.
  std::uint32_t picture = 0;

  // Starts over for the picture `resets`.
  void Reset(std::uint32_t resets) { *this = PenState{.picture = resets}; }
};

}  // namespace ironmaw

// The model as the PC display shows it: the 640x200 pixels of the 80x25 grid, in both modes.
// The window shows these pixels scaled; tests compare them pixel for pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "console/Screen.h"

namespace ironmaw {

// Which half of the blink cycle to draw: foreground 16-31 is shown in the first half and
// hidden (drawn in the cell's background) in the second.
enum class BlinkPhase { kShown, kHidden };

// The PC's blink: 16 frames shown and 16 hidden at 60 frames a second, about 1.9 Hz.
inline constexpr double kBlinkHalfSeconds = 16.0 / 60.0;

// 640x200 pixels, row by row from the top, each 0xRRGGBB.
using ModelImage = std::vector<std::uint32_t>;

// Renders `screen` into `pixels` (resized to 640x200). The text mode draws every cell's glyph
// of the 8x8 font in its foreground colour on its background; the graphics mode shows the
// picture itself in white on black, with the printed characters as the model drew them.
void RenderModelPixels(const Screen& screen, BlinkPhase phase, ModelImage& pixels);
ModelImage RenderModelPixels(const Screen& screen, BlinkPhase phase);

// Whether the two blink phases of `screen` differ anywhere: a blinking cell whose glyph has
// pixels in a colour other than its background. Only then does the picture change over time.
bool HasVisibleBlink(const Screen& screen);

// The colour of the border around the grid, 0xRRGGBB.
std::uint32_t BorderRgb(const Screen& screen);

}  // namespace ironmaw

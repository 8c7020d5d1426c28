#include "display/ProgramIcon.h"

#include <algorithm>
#include <array>

namespace ironmaw {
namespace {

// A filled box in the icon's units: [x0, x1) x [y0, y1).
struct Box {
  int x0, y0, x1, y1;
};

// A stroke of width 2 from (x0, y0) to (x1, y1), across or down, with square ends: the box it
// covers reaches one unit past either end and either side.
constexpr Box Stroke(int x0, int y0, int x1, int y1) {
  return {std::min(x0, x1) - 1, std::min(y0, y1) - 1, std::max(x0, x1) + 1, std::max(y0, y1) + 1};
}

// The strokes and the doors of the packaged icon, unit for unit.
constexpr std::array<Box, 31> kWhite = {{
    // the entrance hall (a square outline), and the stairs down from it
    Stroke(26, 30, 40, 30),
    Stroke(40, 30, 40, 44),
    Stroke(40, 44, 26, 44),
    Stroke(26, 44, 26, 30),
    Stroke(30, 44, 30, 58),
    Stroke(36, 44, 36, 58),
    Stroke(30, 48, 36, 48),
    Stroke(30, 52, 36, 52),
    Stroke(30, 56, 36, 56),
    // the corridor west to the great room
    Stroke(26, 34, 16, 34),
    Stroke(26, 40, 16, 40),
    Stroke(5, 30, 16, 30),
    Stroke(16, 30, 16, 44),
    Stroke(16, 44, 5, 44),
    Stroke(5, 44, 5, 30),
    // the corridor north to the shrine
    Stroke(31, 30, 31, 18),
    Stroke(35, 30, 35, 18),
    Stroke(27, 7, 39, 7),
    Stroke(39, 7, 39, 18),
    Stroke(39, 18, 27, 18),
    Stroke(27, 18, 27, 7),
    // east: a passage and the chambers behind it
    Stroke(40, 35, 46, 35),
    Stroke(46, 35, 46, 27),
    Stroke(46, 27, 56, 27),
    Stroke(56, 27, 56, 46),
    Stroke(56, 46, 46, 46),
    Stroke(46, 46, 46, 39),
    Stroke(46, 39, 40, 39),
    // doors
    Box{25, 35, 27, 39},
    Box{31, 29, 35, 31},
    Box{39, 36, 41, 38},
}};

constexpr int kCornerRadius = 8;

// Whether the pixel at (x, y) lies inside the rounded square: its middle within the corner's
// circle where it is in a corner.
bool Inside(int x, int y) {
  const auto distance = [](int at) {
    const int twice = 2 * at + 1;  // the pixel's middle, in half units
    if (twice < 2 * kCornerRadius) return 2 * kCornerRadius - twice;
    if (twice > 2 * (kIconSide - kCornerRadius)) return twice - 2 * (kIconSide - kCornerRadius);
    return 0;
  };
  const int dx = distance(x);
  const int dy = distance(y);
  return dx * dx + dy * dy <= 4 * kCornerRadius * kCornerRadius;
}

}  // namespace

std::vector<std::uint32_t> ProgramIcon() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kIconSide) * kIconSide);
  for (int y = 0; y < kIconSide; ++y) {
    for (int x = 0; x < kIconSide; ++x) {
      std::uint32_t colour = Inside(x, y) ? 0xFF000000u : 0x00000000u;
      for (const Box& box : kWhite) {
        if (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1) colour = 0xFFFFFFFFu;
      }
      pixels[static_cast<std::size_t>(y * kIconSide + x)] = colour;
    }
  }
  return pixels;
}

}  // namespace ironmaw

// The program's icon as pixels, for a window system that takes an icon from the program itself:
// the drawing of the packaged icon (dist/ironmaw.svg), white strokes on a black rounded square,
// built in so that showing it needs no picture loader.
#pragma once

#include <cstdint>
#include <vector>

namespace ironmaw {

// The icon's side in pixels: the packaged icon's own 64 units, one pixel each.
inline constexpr int kIconSide = 64;

// kIconSide x kIconSide pixels, row by row from the top, each 0xAARRGGBB (straight alpha): the
// rounded square's corners are transparent.
std::vector<std::uint32_t> ProgramIcon();

}  // namespace ironmaw

// The PC display's 16 colours with their exact RGB values, for every device that shows colour
// itself (true-colour terminals, the window, exported pictures).
#pragma once

#include <array>
#include <cstdint>

namespace ironmaw {

// The PC text palette (CGA) as 0xRRGGBB: colour 6 is brown, not dark yellow.
inline constexpr std::array<std::uint32_t, 16> PcPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The 24-bit RGB value of a palette colour; only its low four bits count (16-31 blink).
constexpr std::uint32_t PaletteRgb(int colour) {
  return PcPalette[static_cast<std::size_t>(colour & 15)];
}

}  // namespace ironmaw

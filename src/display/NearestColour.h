// The PC colours in a terminal of 256 colours that does not take 24-bit colour: for each, the
// nearest of the colours every such terminal has the same (the 6x6x6 cube, 16-231, and the grey
// ramp, 232-255), by the CIEDE2000 colour difference. The terminal's first 16 are left out: each
// terminal (and each user's theme) has its own.
//
// CIEDE2000 rather than plain distance in Lab (CIE76): it corrects Lab where Lab is known to be
// uneven to the eye, most of all for saturated blues and for differences of chroma between
// saturated colours, which is where the PC's blues and the cube's nearest candidates lie.
#pragma once

#include <array>
#include <cstdint>

namespace ironmaw {

// The RGB value (0xRRGGBB) of colour `index` (16 to 255) of the 256-colour palette as xterm
// defines it and other terminals follow: the cube's levels 0, 95, 135, 175, 215, 255, the greys
// 8, 18, ..., 238.
std::uint32_t Xterm256Rgb(int index);

// CIE L*a*b* (D65 white) of an sRGB colour.
struct Lab {
  double l = 0;
  double a = 0;
  double b = 0;
};
Lab ToLab(std::uint32_t rgb);

// The CIEDE2000 difference of two colours (kL = kC = kH = 1), and the CIE76 one (the distance
// in Lab), for comparison.
double Ciede2000(const Lab& first, const Lab& second);
double Cie76(const Lab& first, const Lab& second);

// The index (16 to 255) of the palette colour nearest to `rgb` by CIEDE2000; the lower index of
// equally near ones.
int Nearest256(std::uint32_t rgb);

// Nearest256 of each of the 16 PC colours, as a table built into the program.
const std::array<int, 16>& PcColoursIn256();

}  // namespace ironmaw

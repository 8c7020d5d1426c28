#include "display/Palette.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ironmaw {
namespace {

// The sixteen colours of the PC text palette, written out here rather than read from the
// program: black, blue, green, cyan, red, magenta, brown (not dark yellow), light grey, and
// their bright forms.
TEST(PaletteTest, AllSixteenColoursHaveThePcValues) {
  constexpr std::uint32_t kExpected[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
  };
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(PaletteRgb(colour), kExpected[colour]) << "colour " << colour;
    // Blinking foregrounds (16-31) are the same colours.
    EXPECT_EQ(PaletteRgb(colour + 16), kExpected[colour]) << "colour " << colour + 16;
  }
}

}  // namespace
}  // namespace ironmaw

// The 8x8 character set used for text on the graphics screen.
#pragma once

#include <array>
#include <cstdint>

namespace ironmaw {

// Eight rows, top first; in each row bit 7 is the leftmost pixel. Characters outside 32-126
// have a blank glyph.
using Glyph8 = std::array<std::uint8_t, 8>;
const Glyph8& GlyphFor(unsigned char ch);

}  // namespace ironmaw
